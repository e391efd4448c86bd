#pragma once
// Turns its object about its own y axis at 50 degrees a game-time second.

#include "platform/Platform.hpp"

namespace game {

class ObjectRotaion : public platform::LogicComponent {
    FS_COMPONENT(ObjectRotaion)
  public:
    static constexpr float kDegreesPerSecond = 50.0f;

    void onTick() override { object().rotate({0.0f, kDegreesPerSecond * clock().deltaTime(), 0.0f}); }
};

} // namespace game
