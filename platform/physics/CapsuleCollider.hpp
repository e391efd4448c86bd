#pragma once
// A capsule collider along the object's own y axis: `height` from end to end (at least the
// diameter), `radius` around the core, both scaled with the object.

#include "platform/physics/Collider.hpp"

namespace platform {

class CapsuleCollider : public Collider {
    FS_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;

    void describe(FieldVisitor& v) override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
};

} // namespace platform
