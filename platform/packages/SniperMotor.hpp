#pragma once
// The sniper rig's first-person motor, on the player's body next to its character controller:
// look (the body turns about the world's up, the head pitches within limits), walk in the body's
// own frame, jump while grounded, and fall under gravity. Look input turns at once; walking,
// jumping and falling are applied after every component's tick, so the order of components on
// the object does not matter.

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class CharacterController;

class SniperMotor final : public LogicComponent {
    FS_COMPONENT(SniperMotor)
  public:
    float lookSpeed = 3.0f; // degrees per unit of look input
    float walkSpeed = 4.0f; // units per second
    float jumpSpeed = 6.0f;
    float gravity = 20.0f;
    float minPitch = -80.0f; // degrees, looking down
    float maxPitch = 80.0f;
    Ref<SceneObject> head; // what pitches; else the first child carrying a camera

    void describe(FieldVisitor& v) override;
    void onCreated() override;
    void onLateTick() override;

    void setAim(float x, float y);
    // x right, z forward, each in -1..1; zero stands still. Kept until the next call.
    void move(const glm::vec3& direction) { walk_ = direction; }
    void setJump(bool held) { jumpHeld_ = held; }
    // Turns body and head so that the head looks straight at a world point.
    void aimAt(const glm::vec3& point);

    float pitch() const { return pitch_; }
    bool grounded() const { return grounded_; }
    SceneObject* headObject() const;

  private:
    void applyPitch();

    glm::vec3 walk_{0.0f};
    bool jumpHeld_ = false;
    float pitch_ = 0.0f; // degrees, up positive
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
};

} // namespace platform
