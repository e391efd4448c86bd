#pragma once
// A box collider: `size` along the object's own axes, around `center`, turned and scaled with it.

#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider : public Collider {
    FS_COMPONENT(BoxCollider)
  public:
    glm::vec3 size{1.0f};

    void describe(FieldVisitor& v) override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
};

} // namespace platform
