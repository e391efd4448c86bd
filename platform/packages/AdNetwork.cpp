/*
 * Simulates the life of a rewarded ad: fetchRewarded() notes the time, frameEnded() turns the
 * pending fetch into a ready ad once the wait is over, and showRewarded() uses it up.
 */
#include "platform/packages/AdNetwork.hpp"

#include "platform/core/EngineContext.hpp"
#include "platform/services/Log.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

bool AdNetwork::validPublisherId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void AdNetwork::start(std::string_view publisherId, int) {
    ++starts_;
    if (!validPublisherId(publisherId)) {
        engine_->log().write(
            "ad network: the publisher identifier must be 32 lowercase hexadecimal characters; ads stay off");
        return;
    }
    started_ = true;
}

void AdNetwork::fetchRewarded() {
    ++fetches_;
    if (rewardedReady_) return;
    fetchPending_ = true;
    // A repeated fetch restarts the wait: asked for at 10.0 and again at 11.0, the ad arrives at
    // 13.0.
    fetchedAt_ = engine_->clock().unscaledTime();
}

void AdNetwork::showRewarded() {
    if (!rewardedReady_) return;
    rewardedReady_ = false;
    ++rewardedShown_;
}

void AdNetwork::showInterstitial() { ++interstitials_; }

void AdNetwork::frameEnded(EngineContext& engine) {
    // A fetch made before start() stays pending, and its waiting time already counts.
    if (manual_ || !fetchPending_ || !started_) return;
    if (engine.clock().unscaledTime() >= fetchedAt_ + kArrivalSeconds - GameClock::kTolerance) {
        fetchPending_ = false;
        rewardedReady_ = true;
    }
}

} // namespace platform
