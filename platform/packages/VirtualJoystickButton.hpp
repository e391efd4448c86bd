#pragma once
// An on-screen button of the joystick package: held while a finger that landed on it stays down,
// "went down" in the frame it landed. While the component is disabled it takes no fingers.

#include <string>

#include "platform/packages/VirtualJoystickControl.hpp"

namespace platform {

class VirtualJoystickButton final : public VirtualJoystickControl {
    FS_COMPONENT(VirtualJoystickButton)
  public:
    std::string buttonName = "Fire1";

    void describe(FieldVisitor& v) override;
    bool buttonValue(InputId name, bool down, bool& known) const override;

  private:
    void resolveNames(Input& input) override;
    InputId button_;
};

} // namespace platform
