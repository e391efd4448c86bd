/*
 * Turns the held finger's movement in the current frame into two axis values. The base class
 * clears the step each frame, so the readings are movement, not position.
 */
#include "platform/packages/VirtualJoystickPad.hpp"

namespace platform {

void VirtualJoystickPad::describe(FieldVisitor& v) {
    v.scene("horizontalAxis", horizontalAxis, "Axis fed by sideways drags");
    v.scene("verticalAxis", verticalAxis, "Axis fed by up and down drags");
    v.scene("sensitivity", sensitivity, "Axis value per pixel dragged");
}

void VirtualJoystickPad::resolveNames(Input& input) {
    if (!horizontalAxis.empty()) horizontal_ = input.id(horizontalAxis);
    if (!verticalAxis.empty()) vertical_ = input.id(verticalAxis);
}

float VirtualJoystickPad::axisValue(InputId name, bool& known) const {
    known = same(name, horizontal_) || same(name, vertical_);
    if (!known) return 0.0f;
    // With sensitivity 0.1, a 30 pixel drag reads 3; nothing clamps it. If both fields name the
    // same axis, the sideways drag wins.
    return (same(name, horizontal_) ? fingerStep().x : fingerStep().y) * sensitivity;
}

} // namespace platform

using platform::VirtualJoystickPad;
FS_ENGINE_COMPONENT(VirtualJoystickPad, "An on-screen drag pad for looking around")
