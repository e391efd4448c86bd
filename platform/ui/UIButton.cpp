#include "platform/ui/UIButton.hpp"

namespace platform {

void UIButton::describe(FieldVisitor& v) {
    v.scene("interactable", interactable);
    v.scene("onClick", onClick);
}

void UIButton::click() { invokeAll(onClick); }

} // namespace platform

using platform::UIButton;
FS_ENGINE_COMPONENT(UIButton, platform::op<&UIButton::click>("Click"))
