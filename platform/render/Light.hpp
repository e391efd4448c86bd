#pragma once
// A light. It is on while the component is enabled on an active object.

#include <glm/vec4.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class Light : public LogicComponent {
    FS_COMPONENT(Light)
  public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;

    void describe(FieldVisitor& v) override;
    bool isOn() const { return isActiveAndEnabled(); }
};

} // namespace platform
