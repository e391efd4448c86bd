#include "platform/physics/Rigidbody.hpp"

#include <cmath>

namespace platform {

void Rigidbody::describe(FieldVisitor& v) {
    v.scene("isKinematic", kinematic_, "Moves only where the game puts it");
    v.scene("useGravity", gravity_, "Falls under gravity");
    v.scene("mass", mass_, "Mass, for forces and impulses");
    v.runtime("velocity", velocity_, "Velocity now");
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic && !kinematic_) {
        velocity_ = glm::vec3(0.0f);
        force_ = glm::vec3(0.0f);
    }
    kinematic_ = kinematic;
}

void Rigidbody::addForce(const glm::vec3& force) {
    if (!kinematic_) force_ += force;
}

void Rigidbody::addImpulse(const glm::vec3& impulse) {
    if (!kinematic_) velocity_ += impulse * inverseMass();
}

float Rigidbody::inverseMass() const {
    // A scene may give nonsense; a body without a usable mass moves as if it weighed one unit.
    return std::isfinite(mass_) && mass_ > 1e-6f ? 1.0f / mass_ : 1.0f;
}

FS_ENGINE_COMPONENT(Rigidbody, "A body the physics step moves: falls, takes forces, comes to rest")

} // namespace platform
