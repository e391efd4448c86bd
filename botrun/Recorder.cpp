/*
 * Builds the list of scenario steps as the run goes on. Idle frames are only counted, and the
 * count is written as one step before anything else is added, which keeps the steps in the order
 * they happened.
 */
#include "botrun/Recorder.hpp"

#include "botrun/Driver.hpp"
#include "platform/data/Decimal.hpp"

namespace botrun {

namespace {

const char* phaseName(bot::FingerPhase p) {
    switch (p) {
    case bot::FingerPhase::Began:
        return "Began";
    case bot::FingerPhase::Moved:
        return "Moved";
    case bot::FingerPhase::Stationary:
        return "Stationary";
    case bot::FingerPhase::Ended:
        return "Ended";
    }
    return "Ended";
}

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.10000000149011612.
double decimal(float value) { return platform::decimalValue(value); }

} // namespace

void Recorder::step(nlohmann::json s) {
    flushIdle();
    steps_.push_back(std::move(s));
}

// Three idle frames followed by a touch give a frames step of 3, then the touch step. A zero count
// writes nothing.
void Recorder::flushIdle() {
    if (idle_ > 0) steps_.push_back({{"frames", idle_}});
    idle_ = 0;
}

void Recorder::frame(const bot::Hands& hands) {
    if (hands.idle()) {
        ++idle_;
        return;
    }
    flushIdle();
    if (hands.backDown || hands.backUp)
        steps_.push_back({{"key", {{Driver::kBackKey, hands.backDown ? "down" : "up"}}}});
    if (!hands.fingers.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const bot::Finger& f : hands.fingers)
            list.push_back(
                {{"id", f.id}, {"x", decimal(f.at.x)}, {"y", decimal(f.at.y)}, {"phase", phaseName(f.phase)}});
        steps_.push_back({{"touch", list}});
    } else {
        // The key above takes effect in the frame that follows.
        ++idle_;
    }
}

// Going through step writes the waiting idle frames first, so the ad lands after the frame that
// brought it.
void Recorder::adArrived() { step({{"ads", {{"rewarded", true}}}}); }

// Frames still being counted are written out first, so the list is complete up to this call; idle
// frames after it start a new step.
const nlohmann::json& Recorder::steps() {
    flushIdle();
    return steps_;
}

} // namespace botrun
