#pragma once
// An on-screen stick: the finger's offset from the centre of its rectangle gives two axes in
// -1..1, full at `range` pixels, zero inside the dead zone (a fraction of the range).

#include <string>

#include "platform/packages/VirtualJoystickControl.hpp"

namespace platform {

class VirtualJoystickStick final : public VirtualJoystickControl {
    FS_COMPONENT(VirtualJoystickStick)
  public:
    std::string horizontalAxis = "Horizontal"; // "" registers no axis
    std::string verticalAxis = "Vertical";
    float range = 0.0f; // pixels; 0 is half the rectangle's smaller side
    float deadZone = 0.1f;

    void describe(FieldVisitor& v) override;
    float axisValue(InputId name, bool& known) const override;

    // Both axes, y up; (0, 0) while no finger holds it.
    glm::vec2 value() const;

  private:
    void resolveNames(Input& input) override;
    InputId horizontal_;
    InputId vertical_;
};

} // namespace platform
