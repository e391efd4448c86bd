/*
 * Lists a button's fields for scene data and runs its bindings on a click, holding a per-button
 * flag meanwhile.
 */
#include "platform/ui/UIButton.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void UIButton::describe(FieldVisitor& v) {
    v.scene("interactable", interactable, "Takes presses");
    v.scene("onClick", onClick, "Bindings run on a press");
}

void UIButton::click() {
    if (clicking_) {
        log("a button's click called itself again and was not re-entered: " + object().path());
        return;
    }
    clicking_ = true;
    invokeAll(onClick);
    // Only the outermost call gets here: a nested one returns above without clearing the flag, so
    // the bindings still to run stay guarded too.
    clicking_ = false;
}

} // namespace platform

using platform::UIButton;
FS_ENGINE_COMPONENT(UIButton, "A retained-UI button that runs its bindings when pressed",
                    platform::op<&UIButton::click>("Click", "Presses the button"))
