#pragma once
// One weapon of a flight-kit plane: shots are ray casts along the launcher's forward (+z) that
// damage the first plane they meet. Without unlimited ammunition each shot uses one round; the
// last one starts a reload whose progress falls from 1 to 0 over `reloadTime` game-time seconds
// and then fills the magazine again. A stopped clock stops the reload and the rate of fire.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class SceneObject;

class FlightLauncher final : public LogicComponent {
    FS_COMPONENT(FlightLauncher)
  public:
    int ammo = 30;
    int magazine = 30; // rounds after a reload
    bool unlimited = false;
    float reloadTime = 2.0f;     // game-time seconds
    float reloadProgress = 0.0f; // above 0 while reloading
    int damage = 25;
    float range = 300.0f;
    float fireInterval = 0.1f; // game-time seconds between shots
    int shots = 0;             // shots fired, for tests

    void describe(FieldVisitor& v) override;
    void onTick() override;

    // One shot fired by `shooter` (the plane that owns the launcher): false when the launcher is
    // reloading, between shots or out of rounds. Hits on the shooter's own colliders are ignored.
    bool fire(SceneObject& shooter);

  private:
    float cooldown_ = 0.0f;
};

} // namespace platform
