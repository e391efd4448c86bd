#pragma once
// A retained-UI image: a texture (or a plain panel) tinted with a colour; fades change its alpha.

#include <glm/vec4.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class UIImage : public LogicComponent {
    FS_COMPONENT(UIImage)
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true; // a touch on it stops here, so a panel shields what lies under it
    Texture* texture = nullptr;

    void describe(FieldVisitor& v) override;
};

} // namespace platform
