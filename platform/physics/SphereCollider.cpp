#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

void SphereCollider::describe(FieldVisitor& v) {
    v.scene("center", center);
    v.scene("radius", radius);
    v.scene("isTrigger", isTrigger);
}

Shape SphereCollider::worldShape() const {
    if (!attached()) return {};
    const glm::vec3 s = glm::abs(worldScale(object()));
    return Shape::sphere(object().transformPoint(center), std::abs(radius) * std::max({s.x, s.y, s.z}));
}

FS_ENGINE_COMPONENT(SphereCollider)

} // namespace platform
