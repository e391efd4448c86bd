/*
 * Flies the plane from controller input, one step per tick. onBegin resolves the input names,
 * scene objects and animators and sets the starting values; onTick then runs the flight step and
 * after it the camera. The flight step turns the plane by the rates stored on the tick before,
 * reads the sticks and buttons into new rates and throttle, moves the plane and updates animators
 * and engine sound. Forward is negative along x, so a smaller forward_speed is a faster plane. A
 * collision goes through reset_plane, which returns the plane to its start with no speed.
 */
#include "aircombat/VEDOZU_PLANE_SCRIPT.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/EulerZXY.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

namespace {
// The animator on `object` or its nearest ancestor that has one.
platform::Animator* animatorAbove(platform::SceneObject* object) {
    // A null object skips the loop, so a cannon that was not found simply yields no animator.
    for (; object; object = object->parent())
        if (auto* a = object->getComponent<platform::Animator>()) return a;
    return nullptr;
}
} // namespace

platform::Ref<platform::SceneObject> VEDOZU_PLANE_SCRIPT::named(const char* name) const {
    platform::SceneObject* found = scene().findByName(name);
    return found ? found->ref() : platform::Ref<platform::SceneObject>();
}

void VEDOZU_PLANE_SCRIPT::describe(platform::FieldVisitor& v) {
    v.runtime("vedozucannon1", vedozucannon1, "The first cannon");
    v.runtime("vedozucannon2", vedozucannon2, "The second cannon");
    v.runtime("plane_camera_parent", plane_camera_parent, "Camera rig that follows the plane");
    v.runtime("vedozucannonanim1", vedozucannonanim1, "Animator of the first cannon");
    v.runtime("vedozucannonanim2", vedozucannonanim2, "Animator of the second cannon");
    v.runtime("anim", anim, "The plane's own animator");
    v.runtime("plane_audio", plane_audio, "Engine sound source");
    v.runtime("dpad_down_ready", dpad_down_ready, "The d-pad may toggle the wheels again");
    v.runtime("xbutton_ready", xbutton_ready, "The X button may toggle the weapons again");
    v.runtime("is_flying", is_flying, "Set once the speed has gone below -0.08; cleared only by reset_plane");
    v.runtime("is_accelerating", is_accelerating,
              "Throttling up (false while throttling down or with neither button held)");
    v.runtime("xbutton_current", xbutton_current, "Weapons state: 1 deployed, 0 stowed");
    v.runtime("dpad_down_select", dpad_down_select, "Wheels state: 1 retracted, 0 extended");
    v.runtime("forward_speed", forward_speed, "Speed along the plane's x axis, units a frame; negative is forward");
    v.runtime("stall_speed", stall_speed, "At or below this speed the plane counts as flying fast");
    v.runtime("forward_constant", forward_constant, "Throttle: change of forward_speed a second");
    v.runtime("dpad_down_current", dpad_down_current, "Last reading of the d-pad axis");
    v.runtime("dpad_down_delaytime", dpad_down_delaytime, "Wheels debounce timer");
    v.runtime("plane_enginesound_pitch", plane_enginesound_pitch,
              "Engine pitch level: the sound's pitch is this plus 1");
    v.runtime("plane_pitch_volume", plane_pitch_volume, "Engine sound volume");
    v.runtime("gyroX", gyroX, "Last vertical stick value, for the animator");
    v.runtime("gyroY", gyroY, "Last horizontal stick value, for the animator");
    v.runtime("roll_speed", roll_speed, "Roll rate, in degrees a frame");
    v.runtime("pitch_speed", pitch_speed, "Pitch rate, in degrees a frame");
    v.runtime("yaw_speed", yaw_speed, "Yaw rate, in degrees a frame");
    v.runtime("gyromultiX", gyromultiX, "Not used");
    v.runtime("gyromultiY", gyromultiY, "Not used");
    v.runtime("gyrotiming", gyrotiming, "Seconds since the stick values were last sent to the animator");
    v.runtime("exaustfloat", exaustfloat, "Exhaust strength sent to the animator");
    v.runtime("delaytime_forcannonweapondoor", delaytime_forcannonweapondoor, "Weapons door timer");
    v.runtime("verticalaxis_pos", verticalaxis_pos, "Left stick vertical input this frame");
    v.runtime("horizontalaxis_pos", horizontalaxis_pos, "Left stick horizontal input this frame");
    v.runtime("max_speed", max_speed, "Fastest allowed speed (the most negative)");
    v.runtime("temp", temp, "Plane position handed to the camera rig");
    v.runtime("plane_rot_X", plane_rot_X, "The plane's rotation about x, in degrees");
    v.runtime("plane_rot_Y", plane_rot_Y, "The plane's rotation about y, in degrees");
    v.runtime("plane_rot_Z", plane_rot_Z, "The plane's rotation about z, in degrees");
    v.runtime("right_stick_horizontal", right_stick_horizontal,
              "Camera yaw, degrees: stick offset plus the plane's y angle");
    v.runtime("right_stick_vertical", right_stick_vertical,
              "Camera z angle, degrees: stick offset plus the plane's z angle");
    v.runtime("camera_multiplier", camera_multiplier, "Degrees of camera offset at full right-stick deflection");
}

void VEDOZU_PLANE_SCRIPT::onBegin() {
    platform::Input& input = this->input();
    // The entries fill Names by position, so this order must match the order of its members;
    // swapping two would silently swap two controls.
    in_ = {input.id("Horizontal"),          input.id("Vertical"),          input.id("xbox x button"),
           input.id("xbox left bumper"),    input.id("xbox right bumper"), input.id("xbox y button"),
           input.id("xbox a button"),       input.id("Dpad down button"),  input.id("Horizontal right stick"),
           input.id("Vertical right stick")};
    vedozucannon1 = named("VEDOZU CANNON ANIMATED");
    vedozucannon2 = named("VEDOZU CANNON ANIMATED (1)");
    plane_camera_parent = named("vedozu plane main camera parent object");
    vedozucannonanim1 = platform::refTo(animatorAbove(vedozucannon1.get()));
    vedozucannonanim2 = platform::refTo(animatorAbove(vedozucannon2.get()));
    anim = platform::refTo(object().getComponentInChildren<platform::Animator>());
    plane_audio = platform::refTo(object().getComponent<platform::AudioSource>());
    // A missing piece is only logged. The later code tests each of these references before using
    // it, so the plane still flies without its sound, animation or camera rig.
    if (!vedozucannon1 || !vedozucannon2 || !plane_camera_parent || !anim || !plane_audio)
        log("VEDOZU_PLANE_SCRIPT: the plane needs its two cannons, its camera rig, an animator and an audio source");

    dpad_down_ready = true;
    xbutton_ready = true;
    is_flying = false;
    is_accelerating = false;
    xbutton_current = 0;
    dpad_down_select = 0;
    forward_speed = 0.0f;
    // Negative is forward: at -0.2 the plane counts as flying fast, at -0.1 it does not.
    stall_speed = -0.15f;
    forward_constant = 0.0f;
    dpad_down_current = 0.0f;
    dpad_down_delaytime = 0.0f;
    plane_enginesound_pitch = 1.0f;
    plane_pitch_volume = 0.2f;
    gyroX = gyroY = 0.0f;
    roll_speed = pitch_speed = yaw_speed = 0.0f;
    gyromultiX = gyromultiY = 0.0f;
    gyrotiming = 0.0f;
    exaustfloat = 0.0f;
    delaytime_forcannonweapondoor = 0.0f;
    verticalaxis_pos = horizontalaxis_pos = 0.0f;
    max_speed = -0.5f;
    temp = glm::vec3(0.0f);
    plane_rot_X = plane_rot_Y = plane_rot_Z = 0.0f;
    right_stick_horizontal = right_stick_vertical = 0.0f;
    camera_multiplier = 0.0f;
}

// The camera goes second so that it reads the position and rotation the flight step has just set.
void VEDOZU_PLANE_SCRIPT::onTick() {
    xboxOneControllerUpdate();
    plane_camera_class();
}

void VEDOZU_PLANE_SCRIPT::setPlaneBool(const char* name, bool value) {
    if (platform::Animator* a = anim.get()) a->setBool(name, value);
}

// The door and both cannons get the same value in one call so they move together; an animator that
// is missing is skipped.
void VEDOZU_PLANE_SCRIPT::setWeapons(bool deployed) {
    setPlaneBool("VEDOZU PLANE WEAPONS DOOR BOOL", deployed);
    if (platform::Animator* a = vedozucannonanim1.get()) a->setBool("VEDOZU CANNON BOOL", deployed);
    if (platform::Animator* a = vedozucannonanim2.get()) a->setBool("VEDOZU CANNON BOOL", deployed);
}

void VEDOZU_PLANE_SCRIPT::xboxOneControllerUpdate() {
    platform::SceneObject& plane = object();
    const platform::Input& in = input();
    const float dt = clock().deltaTime();

    // Last tick's rates, as one rotation in the plane's own frame: about z, then x, then y.
    const glm::quat turn = glm::angleAxis(glm::radians(yaw_speed), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(roll_speed), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(pitch_speed), glm::vec3(0, 0, 1));
    // Multiplying on the right applies the turn about the plane's own axes; on the left it would
    // turn about its parent's. The first tick turns by nothing, as onBegin zeroes the rates.
    plane.setLocalRotation(plane.localRotation() * turn);

    const float h = in.axis(in_.horizontal);
    const float v = in.axis(in_.vertical);
    horizontalaxis_pos = h;
    verticalaxis_pos = v;
    gyroX = v;
    gyroY = h;
    // These are degrees per tick, not scaled by the tick's length: with the stick at 1, roll is 2
    // degrees and pitch 1, applied on the next tick.
    roll_speed = 2.0f * h;
    pitch_speed = v;

    gyrotiming += dt;
    // Limits how often the animator is fed: with ticks of 0.02 s the sum reaches 0.06 on the
    // third, so one tick in three sends values.
    if (gyrotiming > 0.05f) {
        if (platform::Animator* a = anim.get()) {
            a->setFloat("VEDOZU PLANE PITCH FLOAT", gyroX);
            a->setFloat("VEDOZU PLANE ROLL FLOAT", gyroY);
            a->setBool("VEDOZU PLANE IF FLYING FAST", forward_speed <= stall_speed);
        }
        gyrotiming = 0.0f;
    }

    // One press flips the weapons once: the flag re-arms only when the button is let go.
    const bool xDown = in.buttonDown(in_.x);
    const bool xHeld = in.button(in_.x);
    if (xDown && xbutton_current == 0 && xbutton_ready) {
        xbutton_current = 1;
        xbutton_ready = false;
    }
    // The block above may just have set the state to 1 in this same tick; its clearing of
    // xbutton_ready is what keeps this one from flipping it straight back.
    if (xDown && xbutton_current == 1 && xbutton_ready) {
        xbutton_current = 0;
        xbutton_ready = false;
    }
    if (!xHeld) xbutton_ready = true;

    // Counts down by ticks, not seconds. Holding X while deployed keeps it at 0.5, so stowing can
    // begin about six ticks after the last such tick. A stow press made sooner takes effect once
    // the timer is below zero, if X is still held.
    delaytime_forcannonweapondoor -= 0.1f;
    if (xHeld && xbutton_current == 1) {
        setWeapons(true);
        delaytime_forcannonweapondoor = 0.5f;
    }
    if (xHeld && xbutton_current == 0 && delaytime_forcannonweapondoor < 0.0f) {
        setWeapons(false);
        delaytime_forcannonweapondoor = 0.0f;
    }

    const bool left = in.button(in_.leftBumper);
    const bool right = in.button(in_.rightBumper);
    setPlaneBool("VEDOZU PLANE YAW LEFT BOOL", left);
    if (left) yaw_speed = -0.2f;
    setPlaneBool("VEDOZU PLANE YAW RIGHT BOOL", right);
    // With both bumpers held the right one wins, because it is assigned last.
    if (right) yaw_speed = 0.2f;
    if (!left && !right) yaw_speed = 0.0f;

    const bool yHeld = in.button(in_.y);
    const bool aHeld = in.button(in_.a);
    // The exhaust level builds by 0.1 a tick and falls twice as fast. From zero it takes about
    // fourteen ticks of Y to pass 1.3 and switch the exhaust on; from the top, about four without
    // Y to switch it off.
    if (yHeld && exaustfloat < 2.0f) exaustfloat += 0.1f;
    if (!yHeld && exaustfloat > 0.1f) exaustfloat -= 0.2f;
    if (exaustfloat > 1.3f) setPlaneBool("VEDOZU PLANE EXAUST BOOL", true);
    if (exaustfloat < 1.3f) setPlaneBool("VEDOZU PLANE EXAUST BOOL", false);

    forward_speed += forward_constant * dt;
    // Rotating the x step by the plane's rotation makes it travel along its nose, which points to
    // negative x. The distance is per tick, while the throttle's effect on the speed above is per
    // second.
    plane.translate(plane.rotation() * glm::vec3(forward_speed, 0.0f, 0.0f));

    float s = forward_speed;
    // Once the plane has gone faster than 0.08 it cannot slow below that: -0.05 becomes -0.08.
    // Before takeoff -0.05 is left alone, so it can roll slowly and stop. reset_plane lifts this
    // floor by clearing is_flying.
    if (s < -0.08f)
        is_flying = true;
    else if (is_flying && s > -0.08f)
        s = -0.08f;
    // The limits read backwards because forward is negative: -0.52 becomes -0.5, the top speed,
    // and a positive speed becomes 0, so the plane never keeps a backward speed.
    if (s < max_speed) s = max_speed;
    if (s > 0.0f) s = 0.0f;
    forward_speed = s;

    if (aHeld && forward_speed < 0.08f) {
        is_accelerating = false;
        forward_constant += 0.0005f;
    }
    // The throttle builds up for as long as a button is held, and Y pulls twice as hard as A. With
    // both held below top speed, Y runs last, so the plane counts as accelerating and the throttle
    // changes by -0.0005 a tick.
    if (yHeld && forward_speed > max_speed) {
        is_accelerating = true;
        forward_constant -= 0.001f;
    }
    // Letting go drops the throttle at once, but the speed fades by just 0.0001 a tick: from -0.5
    // it takes about 4200 ticks to reach the flying floor of -0.08.
    if (!aHeld && !yHeld) {
        forward_constant = 0.0f;
        is_accelerating = false;
        if (forward_speed < 0.0f) forward_speed += 0.0001f;
    }

    const float d = in.axis(in_.dpadDown);
    dpad_down_current = d;
    if (dpad_down_delaytime > 0.0f) dpad_down_delaytime -= 0.02f;
    // Two conditions re-arm the toggle: the timer has run out, about 50 ticks after a toggle, and
    // the axis is back at exactly 0. Holding the d-pad down therefore toggles the wheels once.
    if (dpad_down_delaytime <= 0.0f && d == 0.0f) dpad_down_ready = true;
    if (d == -1.0f) {
        if (dpad_down_ready && dpad_down_select == 0) {
            setPlaneBool("VEDOZU PLANE WHEELS BOOL", false);
            dpad_down_select = 1;
            dpad_down_ready = false;
            dpad_down_delaytime = 1.0f;
        }
        // After the block above has run, dpad_down_select is already 1; the cleared ready flag
        // stops the wheels from coming straight back out.
        if (dpad_down_ready && dpad_down_select == 1) {
            setPlaneBool("VEDOZU PLANE WHEELS BOOL", true);
            dpad_down_ready = false;
            dpad_down_select = 0;
            dpad_down_delaytime = 1.0f;
        }
    }

    if (platform::AudioSource* audio = plane_audio.get()) {
        audio->pitch = plane_enginesound_pitch + 1.0f;
        audio->volume = plane_pitch_volume;
    }
    if (is_flying) {
        // The level climbs by 0.8 a second to about 2.1 while accelerating and otherwise sinks to
        // about 1.5, so going from 1.5 to 2.1 takes 0.75 s. It changes only in flight, and the
        // source gets the new level on the next tick.
        if (is_accelerating) {
            if (plane_enginesound_pitch < 2.1f) plane_enginesound_pitch += 0.8f * dt;
        } else if (plane_enginesound_pitch > 1.5f) {
            plane_enginesound_pitch -= 0.8f * dt;
        }
    }
}

void VEDOZU_PLANE_SCRIPT::plane_camera_class() {
    const platform::Input& in = input();
    camera_multiplier = 179.0f;
    right_stick_horizontal = in.axis(in_.rightHorizontal) * 179.0f;
    right_stick_vertical = camera_multiplier * in.axis(in_.rightVertical);
    // The rig's angles are read and written in the flight model's own order: Z, then X, then Y.
    const glm::vec3 e = platform::toEulerZXY(object().rotation());
    plane_rot_X = e.x;
    plane_rot_Y = e.y;
    plane_rot_Z = e.z;
    temp = object().localPosition();
    platform::SceneObject* rig = plane_camera_parent.get();
    if (rig) rig->setPosition(temp);
    // Until here the two fields hold the stick's offset alone; from here they hold the rig's final
    // angles. With the plane at 30 degrees about y and the stick at 0.5, the offset is 89.5 and
    // the result 119.5.
    right_stick_horizontal += plane_rot_Y;
    right_stick_vertical += plane_rot_Z;
    // The x angle, the axis the plane rolls about, passes through without a stick offset, so the
    // rig banks with the plane.
    if (rig) rig->setRotation(platform::fromEulerZXY({plane_rot_X, right_stick_horizontal, right_stick_vertical}));
}

// Leaves the throttle, the weapons and wheels states and the engine pitch level as they are.
void VEDOZU_PLANE_SCRIPT::reset_plane() {
    forward_speed = 0.0f;
    is_flying = false;
    object().setPosition(kStartPoint);
    object().setEulerAngles(glm::vec3(0.0f));
}

void VEDOZU_PLANE_SCRIPT::onHit(platform::Collision&) {
    auto* body = object().getComponent<platform::Rigidbody>();
    // The body is kinematic just for the move, so the physics simulation does not drive it while
    // it is being placed. Without a Rigidbody the plane is simply moved.
    if (body) body->setKinematic(true);
    reset_plane();
    if (body) body->setKinematic(false);
}

} // namespace game

using game::VEDOZU_PLANE_SCRIPT;
using platform::op;
FS_REGISTER_COMPONENT(VEDOZU_PLANE_SCRIPT, "The flyable plane, flown from a game controller's axes and buttons",
                      op<&VEDOZU_PLANE_SCRIPT::reset_plane>("reset_plane", "Puts the plane back at its start point"))
