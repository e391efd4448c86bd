/*
 * Turns a centre and radius held in object space into a world-space sphere, worked out anew on
 * each worldShape call. shapeInputs hands out the raw fields, before the object's transform is
 * applied.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

void SphereCollider::describe(FieldVisitor& v) {
    v.scene("center", center, "Centre, in the object's own space");
    v.scene("radius", radius, "Radius, grown with the object's largest scale");
    v.scene("isTrigger", isTrigger, "A zone that reports what enters, rather than a solid");
}

Shape SphereCollider::worldShape() const {
    if (!attached()) return {};
    const SceneObject& o = object();
    const glm::vec3 s = glm::abs(worldScale(o));
    const glm::vec3 c = worldCenter();
    // The largest axis wins and signs are dropped: radius 0.5 under scale (1, -3, 2) gives 0.5 * 3
    // = 1.5.
    return Shape::sphere(c, std::abs(radius) * std::max({s.x, s.y, s.z}));
}

bool SphereCollider::shapeInputs(ShapeInputs& out) const {
    out = {{center.x, center.y, center.z, radius}};
    return true;
}

FS_ENGINE_COMPONENT(SphereCollider, "A sphere collider")

} // namespace platform
