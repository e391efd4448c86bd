/*
 * Works out the pixel rectangle from the screen size passed in.
 */
#include "platform/ui/UIRect.hpp"

namespace platform {

void UIRect::describe(FieldVisitor& v) {
    v.scene("anchor", anchor, "Anchor point, a fraction of the screen");
    v.scene("position", position, "Offset from the anchor, in pixels");
    v.scene("size", size, "Width and height, in pixels");
}

Rect UIRect::screenRect(glm::vec2 screen) const {
    // On an 800 by 600 screen the default anchor gives centre (400, 300), so the default size puts
    // the corner at (350, 285).
    const glm::vec2 centre = anchor * screen + position;
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

} // namespace platform

using platform::UIRect;
FS_ENGINE_COMPONENT(UIRect, "Where a retained-UI element sits on the screen")
