/*
 * Runs the engine one frame at a time with a bot at the controls. Each pass of the loop looks and
 * decides if a look is due, reports newly finished levels, records the hands, and then steps the
 * engine, so what a pass stages is recorded before the frame that uses it.
 */
#include "botrun/Campaign.hpp"

#include "platform/Engine.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace botrun {

void Campaign::decide(platform::Engine& engine, const view::View& seen, double dt, bot::Bot& bot, Driver& driver,
                      bot::Hands& hands) {
    // Thumb only appends to the hands, so leftovers from the last look would be sent again.
    hands.clear();
    bot.decide(seen, dt, hands);
    // A bot that finishes on this look gets nothing staged; run leaves before the next step too.
    if (!bot.finished()) driver.apply(engine, hands);
}

std::string Campaign::run(CampaignListener* listener, double maxSeconds, const volatile std::sig_atomic_t* stop) {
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
    // The default 36000 seconds come to about 2,160,000 frames.
    const std::int64_t maxFrames = static_cast<std::int64_t>(maxSeconds / kStep);
    while (!bot_.finished() && !engine_.hasQuit() && frames_ < maxFrames) {
        if (stop && *stop) {
            interrupted_ = true;
            break;
        }
        if (frames_ % kGlanceFrames == 0) {
            eyes_.build(engine_, engine_.input().screen(), view_);
            decide(engine_, view_, kGlanceFrames * kStep, bot_, driver_, hands_);
        } else {
            // Empty hands make the recorder count an idle frame instead of writing the last
            // touches again.
            hands_.clear();
        }
        // Comes before the break below, so the last level is reported too.
        for (; reported < bot_.results().size(); ++reported)
            if (listener) listener->levelPlayed(engine_, bot_.results()[reported]);
        if (bot_.finished()) break;
        if (recorder_) recorder_->frame(hands_);
        // Read on both sides of the step to catch the change to available.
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

} // namespace botrun
