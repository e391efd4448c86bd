/*
 * Finds what carries a collider and where its centre lies in the world. Both body lookups start at
 * the collider's own object and climb through its parents, testing role flags instead of casting.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

const ComponentType& Collider::staticType() {
    // Not a type of its own in scene files: only the kinds below it are made.
    static const ComponentType type{"Collider", nullptr, {}, nullptr, false};
    return type;
}

SceneObject* Collider::attachedBody() const {
    if (!attached()) return nullptr;
    // A carrier that is off is passed over, so one further up can take its place.
    for (SceneObject* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if ((c->hasPhysicsRole(kController) || c->hasPhysicsRole(kRigidbody)) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search stops at the nearest carrier: if that is only a controller, the result is null
    // even with a rigid body above it.
    SceneObject* body = attachedBody();
    if (!body) return nullptr;
    for (const auto& c : body->components())
        if (c->hasPhysicsRole(kRigidbody) && c->isActiveAndEnabled()) return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

glm::vec3 Collider::worldCenter() const {
    const SceneObject& o = object();
    return center == glm::vec3(0.0f) ? o.position() : o.transformPoint(center);
}

glm::vec3 worldScale(const SceneObject& object) {
    glm::vec3 s = object.localScale();
    // Scales multiply without regard to rotation: 2 under a parent of 3 gives 6.
    for (const SceneObject* p = object.parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

} // namespace platform
