/*
 * Turns one FrameInput into engine input: held controls first, then the button press, then the
 * touches, whose movement it works out from the positions kept in fingers_ between frames.
 */
#include "bot/InputDriver.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace bot {

std::string InputDriver::apply(platform::Engine& engine, FrameInput& in) {
    platform::Input& input = engine.input();
    for (const AxisChange& a : in.axes) input.setAxis(a.name, a.value);
    for (const HoldChange& b : in.buttons) input.setButton(b.name, b.held);
    for (const HoldChange& k : in.keys) input.setKey(k.name, k.held);
    if (!in.press.empty()) {
        platform::SceneObject* button = engine.scene().find(in.press);
        // The axes, buttons and keys are already set by now; this frame's touches are not staged.
        if (!button) return "no button at " + in.press;
        engine.ui().queuePress(*button);
    }
    if (in.touches.empty()) return {};
    for (platform::Touch& t : in.touches) {
        auto last = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == t.id; });
        t.deltaPosition = glm::vec2(0.0f);
        // A finger last at (100, 50) and now at (110, 50) gets (10, 0); one without a kept
        // position keeps zero.
        if (t.phase != platform::TouchPhase::Began && last != fingers_.end())
            t.deltaPosition = t.position - last->second;
        const bool lifted = t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
        // The lifting touch has its last movement by now, so its position can go.
        if (lifted) {
            if (last != fingers_.end()) fingers_.erase(last);
        } else if (last != fingers_.end()) {
            last->second = t.position;
        } else {
            fingers_.emplace_back(t.id, t.position);
        }
    }
    input.stageTouches(in.touches);
    return {};
}

} // namespace bot
