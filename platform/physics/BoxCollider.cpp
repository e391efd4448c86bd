/*
 * Builds a world-space box from the object's rotation, scale and centre, and reports the fields it
 * used so a kept shape can be reused while they stay the same.
 */
#include "platform/physics/BoxCollider.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.hpp"

namespace platform {

void BoxCollider::describe(FieldVisitor& v) {
    v.scene("center", center, "Centre, in the object's own space");
    v.scene("size", size, "Size along the object's own axes");
    v.scene("isTrigger", isTrigger, "A zone that reports what enters, rather than a solid");
}

Shape BoxCollider::worldShape() const {
    if (!attached()) return {};
    const SceneObject& o = object();
    const glm::quat r = o.rotation();
    const glm::vec3 axes[3] = {r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1)};
    // Shape::box takes half sizes. The absolute value keeps them positive under a mirrored scale:
    // size 2 at scale -3 gives 3.
    return Shape::box(worldCenter(), axes, glm::abs(size * worldScale(o)) * 0.5f);
}

bool BoxCollider::shapeInputs(ShapeInputs& out) const {
    out = {{center.x, center.y, center.z, size.x, size.y, size.z}};
    return true;
}

FS_ENGINE_COMPONENT(BoxCollider, "A box collider")

} // namespace platform
