#include "platform/ui/UIImage.hpp"

namespace platform {

void UIImage::describe(FieldVisitor& v) {
    v.scene("color", color);
    v.scene("raycastTarget", raycastTarget);
    v.scene("texture", texture);
}

} // namespace platform

using platform::UIImage;
FS_ENGINE_COMPONENT(UIImage)
