#pragma once
// The death hooks the flight kit calls when a plane is shot down: the base does nothing; an enemy
// plane's hook scores the kill when the player's plane fired the shot; the player's plane's hook
// ends the game on the HUD. The most derived OnDead runs.

#include "platform/Platform.hpp"
#include "platform/packages/FlightDeathHook.hpp"

namespace game {

class FlightOnDead : public platform::FlightDeathHook {
    FS_COMPONENT(FlightOnDead)
  public:
    void OnDead(platform::SceneObject* killer) override;
};

class EnemyDead : public FlightOnDead {
    FS_COMPONENT(EnemyDead)
  public:
    int ScoreAdd = 250; // points of the kill

    void describe(platform::FieldVisitor& v) override;
    void OnDead(platform::SceneObject* killer) override;
};

class PlayerDead : public FlightOnDead {
    FS_COMPONENT(PlayerDead)
  public:
    void OnDead(platform::SceneObject* killer) override;
};

} // namespace game
