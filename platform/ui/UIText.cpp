#include "platform/ui/UIText.hpp"

namespace platform {

void UIText::describe(FieldVisitor& v) {
    v.scene("text", text);
    v.scene("fontSize", fontSize);
    v.scene("fontStyle", fontStyle);
    v.scene("color", color);
    v.scene("raycastTarget", raycastTarget);
}

} // namespace platform

using platform::UIText;
FS_ENGINE_COMPONENT(UIText)
