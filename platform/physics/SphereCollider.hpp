#pragma once
// A sphere collider around `center`; its radius grows with the object's largest scale.

#include "platform/physics/Collider.hpp"

namespace platform {

class SphereCollider : public Collider {
    FS_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;

    void describe(FieldVisitor& v) override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
};

} // namespace platform
