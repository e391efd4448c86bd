#pragma once
// The bot in a level, once play has begun: it turns toward the enemies with the look input,
// shoots them through the shoot zone when the crosshair is on them, and walks to the goal zones
// when nothing is left to shoot, up a ramp when a goal stands high (RoutePlanner). It learns how far the look input
// turns the view by watching the camera, so it needs no knowledge of the controls' sensitivity.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/FrameInput.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Collider;
class Engine;
class Scene;
class SceneObject;
class SniperGun;
} // namespace platform

namespace bot {

class Fighter {
  public:
    // A new attempt at a level: finds the camera, the player's body, the shoot zone and the zones.
    void begin(platform::Scene& scene);
    // One frame of play.
    void act(platform::Engine& engine, FrameInput& out);
    // Hands off: fingers lifted, sticks let go.
    void release(FrameInput& out);

    // Shots the gun fired in this attempt, and those that struck (the enemy lost hit points or
    // went down).
    int shots() const { return shots_; }
    int hits() const { return hits_; }
    // Enemies that went down from its shots.
    int downs() const { return downs_; }

  private:
    struct Target {
        platform::Ref<platform::SceneObject> object;
        platform::Ref<platform::Collider> body; // what it aims at
        int priority = 0;                       // higher first: what would fail the level if it got away
    };

    void refreshTargets(platform::Scene& scene);
    const Target* chooseTarget(const glm::vec3& eye);
    static glm::vec3 aimPoint(const Target& target);
    bool onTarget(platform::Engine& engine, const platform::SceneObject& target, const glm::vec3& eye,
                  const glm::vec3& forward) const;
    void look(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& point, FrameInput& out);
    void walk(const glm::vec3& toward, bool go, FrameInput& out);
    // Where to head for on the way to `goal`: the next point of its route there.
    glm::vec3 waypoint(platform::Scene& scene, platform::SceneObject& goal);
    void shoot(bool fire, FrameInput& out);
    void setAxis(const char* name, float value, float& last, FrameInput& out);
    int gunShots() const;
    void forget(const platform::SceneObject& target);
    void countHits(const Target* aimed, double now);

    platform::Ref<platform::SceneObject> camera_;
    platform::Ref<platform::SceneObject> body_;
    std::vector<platform::Ref<platform::SceneObject>> goals_;
    std::vector<Target> targets_;
    // The route to the goal it is walking to, and the point of it it is heading for.
    platform::Ref<platform::SceneObject> routeGoal_;
    std::vector<glm::vec3> route_;
    std::size_t routeStep_ = 0;
    bool hasShootZone_ = false;
    glm::vec2 shootPoint_{0.0f}; // screen pixels, origin bottom-left

    int frame_ = 0;
    bool fingerDown_ = false;
    std::vector<platform::Ref<platform::SniperGun>> guns_;
    int gunShotsAtStart_ = 0;
    int shots_ = 0;
    int hits_ = 0;
    int downs_ = 0;
    // The enemy under the crosshair when the finger went on, and its hit points then.
    platform::Ref<platform::SceneObject> firedAt_;
    float firedAtHp_ = 0.0f;
    double lastHitAt_ = -1e9; // game time
    platform::Ref<platform::SceneObject> lastTarget_;

    // The look input's effect, in degrees of view per unit of input per frame, learned as it goes.
    float yawGain_ = 2.0f;
    float pitchGain_ = 2.0f;
    float lookX_ = 0.0f, lookY_ = 0.0f, moveX_ = 0.0f, moveY_ = 0.0f; // what the sticks are at
    float lastYaw_ = 0.0f, lastPitch_ = 0.0f;
    bool haveLast_ = false;
};

} // namespace bot
