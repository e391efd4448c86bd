/*
 * Measures a walking body's capsule and passes its moves to the physics service. stance() is the
 * one place where the fields and the object's scale become world measures; worldShape() reaches it
 * through shapeAt(), so a capsule tried elsewhere has the same proportions.
 */
#include "platform/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Physics.hpp"

namespace platform {

void CharacterController::describe(FieldVisitor& v) {
    v.scene("center", center, "Centre of its capsule, in the object's own space");
    v.scene("radius", radius, "Radius of its capsule");
    v.scene("height", height, "Height of its capsule");
    v.scene("slopeLimit", slopeLimit, "Steepest ground it walks up, in degrees; it slides down steeper");
    v.runtime("isGrounded", grounded_, "It stands on something");
    v.runtime("velocity", velocity_, "Velocity of the last move");
}

float CharacterController::walkableNormal() const {
    // 45 degrees gives about 0.707. The cap at 89 keeps the result above zero, so a vertical wall
    // never passes as ground, and the finite check matters because clamp would let a NaN through.
    const float limit = std::isfinite(slopeLimit) ? std::clamp(slopeLimit, 0.0f, 89.0f) : 45.0f;
    return std::cos(glm::radians(limit));
}

Shape CharacterController::worldShape() const {
    if (!attached()) return {};
    return shapeAt(object().position());
}

CharacterController::Stance CharacterController::stance() const {
    if (!attached()) return {};
    const SceneObject& o = object();
    const glm::vec3 s = glm::abs(worldScale(o));
    const float r = std::abs(radius) * std::max(s.x, s.z);
    // The height includes both round ends: height 2 and radius 0.5 at scale 1 leave a half core of
    // 0.5. A height below the diameter gives 0, which makes a sphere.
    const float half = std::max(std::abs(height) * s.y * 0.5f - r, 0.0f);
    // On a root the offset is the centre turned and scaled, wherever the object stands, so the
    // capsule a move ends with is the one worldShape() makes there.
    const glm::vec3 offset =
        o.parent() ? o.transformPoint(center) - o.position() : o.localRotation() * (center * o.localScale());
    return {true, offset, half, r};
}

void CharacterController::move(const glm::vec3& delta) {
    if (!isActiveAndEnabled() || !object().scene()) return;
    engine().physics().moveController(*this, delta);
}

bool CharacterController::shapeInputs(ShapeInputs& out) const {
    // These are the fields stance() reads; slopeLimit is left out because it doesn't change the
    // volume. A new field that shapes the capsule must be added here, or the physics may keep an
    // outdated one.
    out = {{center.x, center.y, center.z, radius, height}};
    return true;
}

FS_ENGINE_COMPONENT(CharacterController, "Moves an object as a walking body: slides along what it meets")

} // namespace platform
