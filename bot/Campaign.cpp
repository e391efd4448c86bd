/*
 * Plays the game in fixed steps: the bot fills input_, the driver hands it to the engine, the
 * recorder notes it, and only then does the engine step. New results and scene changes go to the
 * listener along the way.
 */
#include "bot/Campaign.hpp"

#include "platform/Engine.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace bot {

std::string Campaign::run(CampaignListener* listener, double maxSeconds) {
    // A run starts from a fresh process state, as the game does when it is launched, even when
    // several runs share one process (tests, benchmarks).
    platform::StaticsRegistry::instance().resetAll();
    if (std::string e = engine_.loadSceneNow(0); !e.empty()) return e;
    if (recorder_) recorder_->step({{"load", 0}});
    int serial = engine_.scenes().sceneSerial();
    scenesLoaded_ = 1;
    if (listener) listener->sceneLoaded(engine_, bot_);
    const platform::AdNetwork& ads = engine_.service<platform::AdNetwork>();
    std::size_t reported = 0;
    const std::int64_t maxFrames = static_cast<std::int64_t>(maxSeconds / kStep);
    while (!bot_.finished() && !engine_.hasQuit() && frames_ < maxFrames) {
        input_.clear();
        bot_.decide(engine_, input_);
        // Reported ahead of the finished check, so a result added in the bot's last decision still
        // reaches the listener.
        for (; reported < bot_.results().size(); ++reported)
            if (listener) listener->levelPlayed(engine_, bot_.results()[reported]);
        if (bot_.finished()) break;
        // apply() also fills in the touches' movement, so recording comes after it. A refused
        // frame is neither recorded nor stepped, and run() still returns "": the reason is in
        // inputError_.
        if (std::string e = driver_.apply(engine_, input_); !e.empty()) {
            inputError_ = e;
            break;
        }
        if (recorder_) recorder_->frame(input_);
        const bool adWasReady = ads.isRewardedAvailable();
        engine_.step(kStep);
        ++frames_;
        if (recorder_ && !adWasReady && ads.isRewardedAvailable()) recorder_->adArrived();
        if (engine_.scenes().sceneSerial() != serial) {
            serial = engine_.scenes().sceneSerial();
            ++scenesLoaded_;
            if (listener) listener->sceneLoaded(engine_, bot_);
        }
    }
    return {};
}

} // namespace bot
