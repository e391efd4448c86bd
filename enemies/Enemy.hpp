#pragma once
// An enemy unit's wandering: every 100 to 499 ticks it draws a new plan (a random point of the
// world, and whether to run toward it or stand facing it), turns smoothly, steers, falls under
// gravity, and plays its run and idle animations. Plans count ticks, not seconds.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Platform.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/physics/CharacterController.hpp"

namespace game {

class Enemy : public platform::LogicComponent {
    FS_COMPONENT(Enemy)
  public:
    float GravityMult = 1.0f;
    float Slip = 10.0f; // steering rate
    float fallvelocity = 0.0f;
    glm::vec3 moveDirection{0.0f};
    platform::Ref<platform::SceneObject> Myself; // whose animation plays; else the unit itself
    float Speed = 3.0f;
    std::vector<platform::AudioClip*> footstepSound; // kept for the scene; the behaviour plays none
    glm::vec3 targetPosition{0.0f};
    int timethink = 0; // ticks left in the current plan
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    int state = 0; // 0 run, 1 stand
    platform::Ref<platform::CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    bool GroundChecking();

  private:
    void plan();
    void turn(const glm::vec3& toTarget, float dt);

    // Held raw: they sit on the unit (or its Myself), which outlives this component's ticks.
    platform::Animation* animation_ = nullptr;
    platform::CharacterController* controller_ = nullptr;
};

} // namespace game
