#pragma once
// Where a retained-UI element sits on the screen: a rectangle whose centre is an anchor point (a
// fraction of the screen) moved by a pixel offset. Touches hit-test against it.

#include <glm/vec2.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/ui/Rect.hpp"

namespace platform {

class UIRect final : public LogicComponent {
    FS_COMPONENT(UIRect)
  public:
    glm::vec2 anchor{0.5f, 0.5f};   // fraction of the screen, origin bottom-left
    glm::vec2 position{0.0f, 0.0f}; // pixels from the anchor to the rectangle's centre
    glm::vec2 size{100.0f, 30.0f};  // pixels

    void describe(FieldVisitor& v) override;

    // The rectangle in screen pixels (origin bottom-left) on a screen of that size.
    Rect screenRect(glm::vec2 screen) const;
};

} // namespace platform
