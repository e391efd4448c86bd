/*
 * Describes an image's fields and registers the type; UiSystem reads raycastTarget to decide
 * whether a touch stops here.
 */
#include "platform/ui/UIImage.hpp"

namespace platform {

void UIImage::describe(FieldVisitor& v) {
    v.scene("color", color, "Tint; fades change its alpha");
    v.scene("raycastTarget", raycastTarget, "Stops touches reaching what lies beneath");
    v.scene("texture", texture, "Picture shown; none for a plain panel");
}

} // namespace platform

using platform::UIImage;
FS_ENGINE_COMPONENT(UIImage, "A retained-UI image or plain panel")
