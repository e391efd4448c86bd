#pragma once
// An on-screen drag pad, for looking around: the finger's movement this frame, in pixels times
// the sensitivity, gives two axes (as a mouse gives "Mouse X" and "Mouse Y"); a resting finger
// gives zero.

#include <string>

#include "platform/packages/VirtualJoystickControl.hpp"

namespace platform {

class VirtualJoystickPad final : public VirtualJoystickControl {
    FS_COMPONENT(VirtualJoystickPad)
  public:
    std::string horizontalAxis = "Mouse X"; // "" registers no axis
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f; // axis units per pixel

    void describe(FieldVisitor& v) override;
    float axisValue(InputId name, bool& known) const override;

  private:
    void resolveNames(Input& input) override;
    InputId horizontal_;
    InputId vertical_;
};

} // namespace platform
