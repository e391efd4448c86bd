#pragma once
// What the bot does with its hands in one frame: at most one button press, the fingers on the
// screen, and changes to the named axes, buttons and keys (held until changed again). A press and
// touches never share a frame, so every frame replays as a single scenario step.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/services/Input.hpp"

namespace bot {

struct AxisChange {
    std::string name;
    float value = 0.0f;
};

struct HoldChange {
    std::string name;
    bool held = false;
};

struct FrameInput {
    std::string press;                    // path of the button to press, or ""
    std::vector<platform::Touch> touches; // this frame's fingers; the driver fills in their movement
    std::vector<AxisChange> axes;
    std::vector<HoldChange> buttons;
    std::vector<HoldChange> keys;

    bool touching() const { return !touches.empty(); }
    // Keeps the vectors' room, so a steady frame allocates nothing.
    void clear() {
        press.clear();
        touches.clear();
        axes.clear();
        buttons.clear();
        keys.clear();
    }
};

} // namespace bot
