#pragma once
// The base of every collider: a volume on an object that the physics step tests for contacts and
// that ray casts hit unless it is a trigger. Its enabled flag is the component's. Scene references
// typed "Collider" take the first collider of any kind on the object.

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/physics/Shape.hpp"

namespace platform {

class Rigidbody;

class Collider : public LogicComponent {
  public:
    Collider() { addPhysicsRole(kCollider); }
    static const ComponentType& staticType();
    const ComponentType& type() const override { return staticType(); }

    glm::vec3 center{0.0f}; // in the object's own space
    bool isTrigger = false; // triggers report entry and exit and stop nothing

    // Its volume in the world now, from the object's position, rotation and scale.
    virtual Shape worldShape() const { return {}; }
    // Its own fields that worldShape() reads (the transforms aside), so the physics can keep a
    // volume while they and the transforms stay the same. False: the volume is never kept.
    struct ShapeInputs {
        float values[6] = {};
    };
    virtual bool shapeInputs(ShapeInputs& out) const {
        (void)out;
        return false;
    }
    Aabb bounds() const { return worldShape().bounds(); }
    // `center` in the world: at the object's origin, its kept world position.
    glm::vec3 worldCenter() const;

    // The object whose character controller or rigid body carries this collider: its own or the
    // nearest ancestor's; null for a collider that stays where the game puts it.
    SceneObject* attachedBody() const;
    Rigidbody* attachedRigidbody() const;
};

// An object's scale in the world: its own times every parent's, axis by axis.
glm::vec3 worldScale(const SceneObject& object);

} // namespace platform
