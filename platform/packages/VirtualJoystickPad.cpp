#include "platform/packages/VirtualJoystickPad.hpp"

namespace platform {

void VirtualJoystickPad::describe(FieldVisitor& v) {
    v.scene("horizontalAxis", horizontalAxis);
    v.scene("verticalAxis", verticalAxis);
    v.scene("sensitivity", sensitivity);
}

float VirtualJoystickPad::axisValue(std::string_view name, bool& known) const {
    known = !name.empty() && (name == horizontalAxis || name == verticalAxis);
    if (!known) return 0.0f;
    return (name == horizontalAxis ? fingerStep().x : fingerStep().y) * sensitivity;
}

} // namespace platform

using platform::VirtualJoystickPad;
FS_ENGINE_COMPONENT(VirtualJoystickPad)
