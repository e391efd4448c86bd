#pragma once
// The flight kit's player control: while active it flies its plane from named input, read through
// the on-screen joystick package (its sticks and buttons, else the engine's input of the same
// names). The plane flies along its forward (+z) at `speed` units a second, faster or slower by
// up to `throttleRange` of it with the throttle axis, yaws with the turn axis and pitches with the
// pitch axis, and pulls up by itself below its `floor`; the fire button, held, fires the current
// weapon and the switch button, pressed, selects the next one. A stopped clock holds the plane and
// its guns.

#include <string>

#include "platform/core/LogicComponent.hpp"
#include "platform/services/Input.hpp"

namespace platform {

class FlightWeaponController;

class FlightPlayerControl : public LogicComponent {
    FS_COMPONENT(FlightPlayerControl)
  public:
    bool active = true;
    float speed = 40.0f;
    float turnRate = 60.0f;  // degrees a second at full deflection
    float pitchRate = 45.0f; // positive "Vertical" lifts the nose
    std::string turnAxis = "Horizontal";
    std::string pitchAxis = "Vertical";
    std::string fireButton = "Fire1";
    std::string switchButton = "Fire2";
    std::string throttleAxis = "Throttle";
    float throttleRange = 0.5f; // full throttle adds this fraction of `speed`, full back takes it off
    float floor = -10000.0f;    // world height: below it, nose down, the plane pulls up by itself

    void describe(FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    FlightWeaponController* weapons() const;

  private:
    // The names, resolved before the first tick.
    InputId turn_, pitch_, fire_, switch_, throttle_;
};

} // namespace platform
