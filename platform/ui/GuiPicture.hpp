#pragma once
// An on-screen GUI picture element: a texture with a tint (0.5 grey is the untinted look). Its
// screen rectangle, for taps, comes from a UIRect on the same object.

#include <glm/vec4.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class GuiPicture final : public LogicComponent {
    FS_COMPONENT(GuiPicture)
  public:
    Texture* texture = nullptr;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 0.5f};

    void describe(FieldVisitor& v) override;
};

} // namespace platform
