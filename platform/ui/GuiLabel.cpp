/*
 * Gives the field visitor the label's text and font style by name, and registers the component.
 */
#include "platform/ui/GuiLabel.hpp"

namespace platform {

void GuiLabel::describe(FieldVisitor& v) {
    v.scene("text", text, "Text shown");
    v.scene("fontStyle", fontStyle, "Normal or Bold");
}

} // namespace platform

using platform::GuiLabel;
FS_ENGINE_COMPONENT(GuiLabel, "An on-screen GUI text element")
