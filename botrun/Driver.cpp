/*
 * Turns the bot's finger reports into platform touches and stages them on the engine's input, with
 * the back key set directly. The last position of each finger is kept from one call to the next,
 * because a report carries only where the finger is now.
 */
#include "botrun/Driver.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace botrun {

namespace {

platform::TouchPhase phaseOf(bot::FingerPhase p) {
    switch (p) {
    case bot::FingerPhase::Began:
        return platform::TouchPhase::Began;
    case bot::FingerPhase::Moved:
        return platform::TouchPhase::Moved;
    case bot::FingerPhase::Stationary:
        return platform::TouchPhase::Stationary;
    case bot::FingerPhase::Ended:
        return platform::TouchPhase::Ended;
    }
    // Reached only by a value outside the four phases above.
    return platform::TouchPhase::Canceled;
}

} // namespace

void Driver::apply(platform::Engine& engine, const bot::Hands& hands) {
    platform::Input& input = engine.input();
    if (hands.backDown) input.setKey(kBackKey, true);
    if (hands.backUp) input.setKey(kBackKey, false);
    if (hands.fingers.empty()) return;
    touches_.clear();
    for (const bot::Finger& f : hands.fingers) {
        platform::Touch t;
        t.id = f.id;
        t.position = f.at;
        t.phase = phaseOf(f.phase);
        // A finger last reported at (100, 200) and now at (110, 195) gets a movement of (10, -5);
        // one just landed keeps the default.
        auto last = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& p) { return p.first == t.id; });
        if (t.phase != platform::TouchPhase::Began && last != fingers_.end())
            t.deltaPosition = t.position - last->second;
        if (t.phase == platform::TouchPhase::Ended) {
            // Its movement is already worked out, so the entry can go.
            if (last != fingers_.end()) fingers_.erase(last);
        } else if (last != fingers_.end()) {
            last->second = t.position;
        } else {
            fingers_.emplace_back(t.id, t.position);
        }
        touches_.push_back(t);
    }
    input.stageTouches(touches_);
}

} // namespace botrun
