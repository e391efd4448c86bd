#pragma once
// Flat ground: its surface lies `height` above the object, over a `size` (x by z) rectangle
// centred on the object; everything below the surface is solid. Ray casts hit it from above,
// and character controllers and rigid bodies stand on it. It is a collider, never a trigger.

#include <glm/vec2.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

class Terrain : public Collider {
    FS_COMPONENT(Terrain)
  public:
    glm::vec2 size{1000.0f, 1000.0f};
    float height = 0.0f;

    void describe(FieldVisitor& v) override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
    // The surface's world height, and whether a point lies over the rectangle.
    float surfaceHeight() const;
    bool covers(const glm::vec3& point) const;
};

} // namespace platform
