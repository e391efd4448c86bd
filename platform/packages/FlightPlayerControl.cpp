/*
 * Turns named input into the motion and gunfire of the player's plane. onBegin resolves the input
 * names to ids, and onTick uses those ids to turn the plane, move it along its new forward and
 * then work its weapons. While inactive, or with the clock stopped, the whole tick is skipped,
 * weapon input included.
 */
#include "platform/packages/FlightPlayerControl.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.hpp"
#include "platform/packages/FlightWeaponController.hpp"
#include "platform/packages/VirtualJoystick.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

void FlightPlayerControl::describe(FieldVisitor& v) {
    v.scene("active", active, "The player flies the plane now");
    v.scene("speed", speed, "Units a second");
    v.scene("turnRate", turnRate, "Degrees a second of yaw at full input");
    v.scene("pitchRate", pitchRate, "Degrees a second of pitch at full input");
    v.scene("turnAxis", turnAxis, "Input axis that turns");
    v.scene("pitchAxis", pitchAxis, "Input axis that pitches");
    v.scene("fireButton", fireButton, "Input button that fires while held");
    v.scene("switchButton", switchButton, "Input button that selects the next weapon");
    v.scene("throttleAxis", throttleAxis, "Input axis that speeds the plane up (positive) or slows it down");
    v.scene("throttleRange", throttleRange, "Fraction of the speed that full throttle adds or takes off");
    v.scene("floor", floor, "World height below which the plane pulls its nose up by itself");
}

// Looked up on each call, not stored; null when the plane has no weapon controller, which onTick
// accepts.
FlightWeaponController* FlightPlayerControl::weapons() const { return object().getComponent<FlightWeaponController>(); }

// The names are read here only, so changing one later has no effect on the ids in use.
void FlightPlayerControl::onBegin() {
    VirtualJoystick& in = engine().service<VirtualJoystick>();
    turn_ = in.id(turnAxis);
    pitch_ = in.id(pitchAxis);
    fire_ = in.id(fireButton);
    switch_ = in.id(switchButton);
    throttle_ = in.id(throttleAxis);
}

void FlightPlayerControl::onTick() {
    const float dt = clock().deltaTime();
    if (!active || dt <= 0.0f) return;
    SceneObject& plane = object();
    VirtualJoystick& in = engine().service<VirtualJoystick>();
    // Yaw about the world's up keeps the wings level, which is all a touch pilot wants.
    const float yaw = glm::radians(in.axis(turn_) * turnRate * dt);
    // Under its floor, nose down or level, the plane pulls up whatever the stick says: a pilot
    // diving after a target does not fly into the ground.
    const bool pullUp = plane.position().y < floor && plane.forward().y < 0.2f;
    // A positive turn about x tips +z downwards, hence the minus sign: full input at 45 degrees a
    // second over 0.02 s gives -0.9 degrees, which lifts the nose. The automatic pull-up acts as
    // full stick until forward.y reaches 0.2, a climb of about 11.5 degrees, then hands pitch back
    // to the pilot.
    const float pitch = glm::radians(-(pullUp ? 1.0f : in.axis(pitch_)) * pitchRate * dt);
    // Order matters: yaw on the left turns about the world's up, pitch on the right turns about
    // the plane's own x axis. Swapping them would make the plane roll as it turns.
    plane.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * plane.rotation() *
                      glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
    // Clamped so that input beyond full deflection can't exceed the range. With speed 40 and range
    // 0.5 the plane flies at 20 to 60.
    const float throttle = std::clamp(in.axis(throttle_), -1.0f, 1.0f);
    plane.translate(plane.forward() * speed * (1.0f + throttle * throttleRange) * dt);
    FlightWeaponController* w = weapons();
    if (!w) return;
    // The switch comes before firing, so when both happen in one tick the shot is asked of the
    // newly selected weapon.
    if (in.buttonDown(switch_)) w->SwitchWeapon();
    if (in.button(fire_)) w->fire();
}

} // namespace platform

using platform::FlightPlayerControl;
FS_ENGINE_COMPONENT(FlightPlayerControl, "Flies the player's plane from named input")
