#pragma once
// Stand-in for the ad network SDK: start, fetch and show rewarded ads, show interstitials.
// Every call is counted. A fetched rewarded ad arrives two real seconds later, or, when arrivals
// are manual (scenarios), only when the driver says so.

#include <string_view>

#include "platform/services/EngineService.hpp"

namespace platform {

class EngineContext;

class AdNetwork : public EngineService {
  public:
    static constexpr double kArrivalSeconds = 2.0;

    explicit AdNetwork(EngineContext& engine) : engine_(&engine) {}

    // The publisher identifier must be 32 lowercase hexadecimal characters; a bad one is logged
    // and leaves the network unstarted.
    void start(std::string_view publisherId, int flags);
    void fetchRewarded();
    bool isRewardedAvailable() const { return rewardedReady_; }
    // Shows the fetched rewarded ad and uses it up; nothing when none is ready.
    void showRewarded();
    void showInterstitial();

    bool started() const { return started_; }
    static bool validPublisherId(std::string_view id);

    // Counts, for tests and scenarios.
    int starts() const { return starts_; }
    int fetches() const { return fetches_; }
    int rewardedShown() const { return rewardedShown_; }
    int interstitials() const { return interstitials_; }

    // Drivers: arrivals by hand (scenarios), and a rewarded ad arriving now.
    void setManualArrivals(bool manual) { manual_ = manual; }
    void makeRewardedAvailable() {
        rewardedReady_ = true;
        fetchPending_ = false;
    }

    void frameEnded(EngineContext& engine) override;

  private:
    EngineContext* engine_;
    bool started_ = false;
    bool manual_ = false;
    bool rewardedReady_ = false;
    bool fetchPending_ = false;
    double fetchedAt_ = 0.0;
    int starts_ = 0;
    int fetches_ = 0;
    int rewardedShown_ = 0;
    int interstitials_ = 0;
};

} // namespace platform
