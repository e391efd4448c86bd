#pragma once
// The bot in the air: it flies the player's plane with the plane's own named inputs (its turn and
// pitch axes and its fire button, as the plane's control names them), turns onto the nearest
// enemy plane and holds the trigger while its current weapon's line of fire is on it and in range.
// It keeps clear of the ground, and reads the scene only to see where things are.

#include <string>

#include <glm/vec3.hpp>

#include "bot/FrameInput.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Engine;
class FlightDamage;
class FlightPlayerControl;
class Scene;
class SceneObject;
} // namespace platform

namespace bot {

class Pilot {
  public:
    // A new sortie: finds the player's plane and the inputs it is flown by.
    void begin(platform::Scene& scene);
    // One frame of flying.
    void act(platform::Engine& engine, FrameInput& out);
    // Hands off: stick centred, trigger let go.
    void release(FrameInput& out);

    // Shots its weapons fired in this sortie, those that struck an enemy, the enemies it downed.
    int shots() const { return shots_; }
    int hits() const { return hits_; }
    int downs() const { return downs_; }

  private:
    platform::SceneObject* chooseTarget(platform::Scene& scene, const glm::vec3& at) const;
    bool inLineOfFire(platform::Engine& engine, const platform::SceneObject& target) const;
    void steer(const glm::vec3& forward, const glm::vec3& toward, FrameInput& out);
    void trigger(bool fire, FrameInput& out);
    void setAxis(const std::string& name, float value, float& last, FrameInput& out);
    int weaponShots() const;
    void countHits(platform::SceneObject* aimed);

    platform::Ref<platform::FlightPlayerControl> control_;
    std::string turnAxis_, pitchAxis_, fireButton_;
    float turn_ = 0.0f, pitch_ = 0.0f;
    bool firing_ = false;

    int shotsAtStart_ = 0;
    int shots_ = 0;
    int hits_ = 0;
    int downs_ = 0;
    platform::Ref<platform::SceneObject> last_; // the enemy it is after
    // Whether the trigger was on an enemy in the last frame, that enemy's damage and hit points.
    bool aiming_ = false;
    platform::Ref<platform::FlightDamage> aimedDamage_;
    int aimedHitPoints_ = 0;
};

} // namespace bot
