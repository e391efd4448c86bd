/*
 * Answers for one button name from the finger state kept by the base class: the landing frame for
 * a down query, the whole hold otherwise.
 */
#include "platform/packages/VirtualJoystickButton.hpp"

namespace platform {

void VirtualJoystickButton::describe(FieldVisitor& v) { v.scene("buttonName", buttonName, "Input button it presses"); }

void VirtualJoystickButton::resolveNames(Input& input) {
    if (!buttonName.empty()) button_ = input.id(buttonName);
}

bool VirtualJoystickButton::buttonValue(InputId name, bool down, bool& known) const {
    known = same(name, button_);
    return known && (down ? wentDown() : held());
}

} // namespace platform

using platform::VirtualJoystickButton;
FS_ENGINE_COMPONENT(VirtualJoystickButton, "An on-screen joystick button")
