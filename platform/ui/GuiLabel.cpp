#include "platform/ui/GuiLabel.hpp"

namespace platform {

void GuiLabel::describe(FieldVisitor& v) {
    v.scene("text", text);
    v.scene("fontStyle", fontStyle);
}

} // namespace platform

using platform::GuiLabel;
FS_ENGINE_COMPONENT(GuiLabel)
