/*
 * Builds a world-space capsule as a core segment along the object's up axis plus a radius, and
 * reports the fields the shape depends on.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.hpp"

namespace platform {

void CapsuleCollider::describe(FieldVisitor& v) {
    v.scene("center", center, "Centre, in the object's own space");
    v.scene("radius", radius, "Radius around the core");
    v.scene("height", height, "Length from end to end");
    v.scene("isTrigger", isTrigger, "A zone that reports what enters, rather than a solid");
}

Shape CapsuleCollider::worldShape() const {
    if (!attached()) return {};
    const SceneObject& o = object();
    const glm::vec3 s = glm::abs(worldScale(o));
    const float r = std::abs(radius) * std::max(s.x, s.z);
    // Half the core is half the height less one radius: height 2 and radius 0.5 give 0.5. A height
    // below the diameter stops at 0, which leaves a sphere.
    const float half = std::max(std::abs(height) * s.y * 0.5f - r, 0.0f);
    const glm::vec3 c = worldCenter();
    const glm::vec3 up = o.up();
    return Shape::capsule(c - up * half, c + up * half, r);
}

bool CapsuleCollider::shapeInputs(ShapeInputs& out) const {
    // A field that worldShape() starts to read must be added here too, or a kept shape would go
    // stale.
    out = {{center.x, center.y, center.z, radius, height}};
    return true;
}

FS_ENGINE_COMPONENT(CapsuleCollider, "A capsule collider along the object's y axis")

} // namespace platform
