/*
 * Turns the held finger's offset from the rectangle's centre into a vector no longer than 1, and
 * hands out x and y under the two axis names. The names must have been resolved to ids before
 * axisValue() can match them, which follow() does on its first call.
 */
#include "platform/packages/VirtualJoystickStick.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/services/Input.hpp"

namespace platform {

void VirtualJoystickStick::describe(FieldVisitor& v) {
    v.scene("horizontalAxis", horizontalAxis, "Axis fed by sideways offset");
    v.scene("verticalAxis", verticalAxis, "Axis fed by up and down offset");
    v.scene("range", range, "Offset in pixels that gives a full axis");
    v.scene("deadZone", deadZone, "Fraction of the range that gives zero");
}

glm::vec2 VirtualJoystickStick::value() const {
    if (!held()) return glm::vec2{0.0f};
    const glm::vec2 screen = engine().input().screen();
    const glm::vec2 box = size(screen);
    // With range 0, a 200 by 120 rectangle gives a reach of 60 pixels, so a finger 30 pixels right
    // of centre reads (0.5, 0).
    const float reach = range > 0.0f ? range : std::min(box.x, box.y) * 0.5f;
    if (reach <= 0.0f) return glm::vec2{0.0f};
    glm::vec2 v = (fingerPosition() - centre(screen)) / reach;
    const float length = glm::length(v);
    if (length <= deadZone) return glm::vec2{0.0f};
    // The length is limited, not each axis, so the direction survives: (1.2, 1.6) has length 2 and
    // becomes (0.6, 0.8).
    if (length > 1.0f) v /= length;
    return v;
}

void VirtualJoystickStick::resolveNames(Input& input) {
    if (!horizontalAxis.empty()) horizontal_ = input.id(horizontalAxis);
    if (!verticalAxis.empty()) vertical_ = input.id(verticalAxis);
}

float VirtualJoystickStick::axisValue(InputId name, bool& known) const {
    known = same(name, horizontal_) || same(name, vertical_);
    if (!known) return 0.0f;
    // If both axes carry the same name, the horizontal one answers.
    return same(name, horizontal_) ? value().x : value().y;
}

} // namespace platform

using platform::VirtualJoystickStick;
FS_ENGINE_COMPONENT(VirtualJoystickStick, "An on-screen stick giving two axes")
