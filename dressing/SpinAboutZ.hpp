#pragma once
// What the menu spinners share: a turn about the object's own z axis, `speed` degrees per
// game-time second. Not a component of its own; imagerotate and planetrotate are.

#include "platform/Platform.hpp"

namespace game {

class SpinAboutZ : public platform::LogicComponent {
  public:
    int speed = 0; // degrees per second

    void describe(platform::FieldVisitor& v) override { v.scene("speed", speed, "Degrees a second"); }
    void onTick() override { object().rotate({0.0f, 0.0f, static_cast<float>(speed) * clock().deltaTime()}); }
};

} // namespace game
