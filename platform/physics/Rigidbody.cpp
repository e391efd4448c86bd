#include "platform/physics/Rigidbody.hpp"

#include <cmath>

namespace platform {

void Rigidbody::describe(FieldVisitor& v) {
    v.scene("isKinematic", kinematic_);
    v.scene("useGravity", gravity_);
    v.scene("mass", mass_);
    v.runtime("velocity", velocity_);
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

FS_ENGINE_COMPONENT(Rigidbody)

} // namespace platform
