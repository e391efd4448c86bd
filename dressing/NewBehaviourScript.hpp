#pragma once
// Moves its object from the "Vertical" and "Horizontal" input axes: forward first, then sideways,
// `speed` units a game-time second at full deflection.

#include "platform/Platform.hpp"

namespace game {

class NewBehaviourScript : public platform::LogicComponent {
    FS_COMPONENT(NewBehaviourScript)
  public:
    int speed = 10;

    void describe(platform::FieldVisitor& v) override { v.scene("speed", speed, "Units a second at full deflection"); }
    void onBegin() override;
    void onTick() override;

  private:
    platform::InputId vertical_, horizontal_; // resolved before the first tick
};

} // namespace game
