/*
 * Describes a label's fields and registers the type; with raycastTarget set, UiSystem lets the
 * label take a touch like an image does.
 */
#include "platform/ui/UIText.hpp"

namespace platform {

void UIText::describe(FieldVisitor& v) {
    v.scene("text", text, "Text shown; size markup stays in it");
    v.scene("fontSize", fontSize, "Font size, in pixels");
    v.scene("fontStyle", fontStyle, "Normal or Bold");
    v.scene("color", color, "Text colour");
    v.scene("raycastTarget", raycastTarget, "Stops touches reaching what lies beneath");
}

} // namespace platform

using platform::UIText;
FS_ENGINE_COMPONENT(UIText, "A retained-UI text label")
