#include "platform/ui/GuiPicture.hpp"

namespace platform {

void GuiPicture::describe(FieldVisitor& v) {
    v.scene("texture", texture);
    v.scene("color", color);
}

} // namespace platform

using platform::GuiPicture;
FS_ENGINE_COMPONENT(GuiPicture)
