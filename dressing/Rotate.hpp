#pragma once
// Orbits its object around `Target` about the world up axis, after every component has ticked
// (so it follows a target that moved this frame); the object turns as it goes round.

#include "platform/Platform.hpp"

namespace game {

class Rotate : public platform::LogicComponent {
    FS_COMPONENT(Rotate)
  public:
    platform::Ref<platform::SceneObject> Target; // unset: the object stays put
    float RotationFactor = 0.0f;                 // degrees per game-time second

    void describe(platform::FieldVisitor& v) override;
    void onLateTick() override;
};

} // namespace game
