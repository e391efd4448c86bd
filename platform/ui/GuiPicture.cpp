/*
 * Gives the field visitor the picture's texture and tint by name, and registers the component.
 */
#include "platform/ui/GuiPicture.hpp"

namespace platform {

void GuiPicture::describe(FieldVisitor& v) {
    v.scene("texture", texture, "Picture shown");
    v.scene("color", color, "Tint; 0.5 grey is untinted");
}

} // namespace platform

using platform::GuiPicture;
FS_ENGINE_COMPONENT(GuiPicture, "An on-screen GUI picture element")
