/*
 * Exposes the button's fields and publishes its click as the operation Click, which runs the
 * bindings in list order without the pressable() test.
 */
#include "platform/ui/UIButton.hpp"

namespace platform {

void UIButton::describe(FieldVisitor& v) {
    v.scene("interactable", interactable, "Takes presses");
    v.scene("onClick", onClick, "Bindings run on a press");
}

void UIButton::click() { invokeAll(onClick); }

} // namespace platform

using platform::UIButton;
FS_ENGINE_COMPONENT(UIButton, "A retained-UI button that runs its bindings when pressed",
                    platform::op<&UIButton::click>("Click", "Presses the button"))
