#pragma once
// Shooter framework stand-in: the controller on the main camera. It names the player object, which
// is how the framework's other parts (and the game) find the player.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class ShooterCameraControl : public LogicComponent {
    FS_COMPONENT(ShooterCameraControl)
  public:
    Ref<SceneObject> playerObj;

    void describe(FieldVisitor& v) override { v.required("playerObj", playerObj, "The player object"); }
};

} // namespace platform
