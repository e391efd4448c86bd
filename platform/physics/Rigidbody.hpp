#pragma once
// A body the physics step moves: a dynamic one falls with gravity, takes forces and impulses and
// comes to rest on the terrain and on solid colliders; a kinematic one moves only where the game
// puts it (its velocity is then measured from that motion). Its colliders are those on its object
// and below it.

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class Rigidbody : public LogicComponent {
    FS_COMPONENT(Rigidbody)
  public:
    Rigidbody() { addPhysicsRole(kRigidbody); }
    void describe(FieldVisitor& v) override;

    bool isKinematic() const { return kinematic_; }
    // Switching to kinematic stops the body: its velocity and pending force are cleared.
    void setKinematic(bool kinematic);
    bool useGravity() const { return gravity_; }
    void setUseGravity(bool gravity) { gravity_ = gravity; }
    float mass() const { return mass_; }
    void setMass(float mass) { mass_ = mass; }

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& v) { velocity_ = v; }
    // A force (mass times acceleration) acting over the next physics step; dynamic bodies only.
    void addForce(const glm::vec3& force);
    // A change of momentum, at once; dynamic bodies only.
    void addImpulse(const glm::vec3& impulse);

  private:
    friend class Physics;
    float inverseMass() const;

    bool kinematic_ = false;
    bool gravity_ = true;
    float mass_ = 1.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 force_{0.0f};
    glm::vec3 approach_{0.0f}; // velocity of this step before it came to rest: what contacts report
    glm::vec3 lastPosition_{0.0f};
    bool tracked_ = false; // lastPosition_ holds a position seen by the physics step
};

} // namespace platform
