#include "platform/packages/VirtualJoystickButton.hpp"

namespace platform {

void VirtualJoystickButton::describe(FieldVisitor& v) { v.scene("buttonName", buttonName); }

bool VirtualJoystickButton::buttonValue(std::string_view name, bool down, bool& known) const {
    known = !name.empty() && name == buttonName;
    return known && (down ? wentDown() : held());
}

} // namespace platform

using platform::VirtualJoystickButton;
FS_ENGINE_COMPONENT(VirtualJoystickButton)
