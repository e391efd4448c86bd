#pragma once
// A retained-UI text label. Size markup such as "<size=35>" stays in the text as written.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/ui/TextStyle.hpp"

namespace platform {

class UIText final : public LogicComponent {
    FS_COMPONENT(UIText)
  public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    glm::vec4 color{1.0f};
    bool raycastTarget = false; // labels let touches through to what they sit on unless set

    void describe(FieldVisitor& v) override;
};

} // namespace platform
