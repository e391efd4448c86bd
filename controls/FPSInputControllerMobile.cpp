/*
 * Connects the on-screen sticks, buttons and touch zones to the sniper rig. Creation looks up the
 * rig, resolves the input names and attaches the zones; the tick relies on all of that and passes
 * each frame's input on. Shots come by two paths: the shoot zone goes straight to the rig, while
 * the fire button first checks the shared bullet count. The zoom slider works apart from the tick,
 * through changeZoom, which turns its value into single steps on the gun.
 */
#include "controls/FPSInputControllerMobile.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "platform/packages/VirtualJoystickButton.hpp"

namespace game {

int FPSInputControllerMobile::bulletCount = 0;

namespace {
// Toward zero, held inside the int range (a slider's range is scene data).
int wholePart(float v) {
    // Casting a float beyond the int range is undefined in C++, so the limits are tested first, in
    // double, which holds both exactly. 2.9 gives 2 and -2.9 gives -2.
    const double t = std::trunc(static_cast<double>(v));
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}
} // namespace

void FPSInputControllerMobile::describe(platform::FieldVisitor& v) {
    v.scene("touchMove", touchMove, "Touch zone that walks");
    v.scene("touchAim", touchAim, "Touch zone that looks around");
    v.scene("touchShoot", touchShoot, "Touch zone that shoots");
    v.scene("touchZoom", touchZoom, "Touch zone that zooms the scope");
    v.required("slider", slider, "Zoom slider, shown while the scope is in");
    v.required("bulletButton", bulletButton, "The fire button");
    v.required("NoBullet", NoBullet, "Notice shown when a shot is refused for want of bullets");
    v.required("showBullet", showBullet, "Label showing the bullets left");
    v.runtime("zoom", zoom, "The scope is in");
    v.runtime("lastvalue", lastvalue, "Zoom slider value last applied");
}

void FPSInputControllerMobile::onCreated() {
    rig_ = platform::refTo(object().getComponent<platform::SniperRig>());
    // Only logged here: the tick returns early without a rig, and the other methods test for it
    // before they use it.
    if (!rig_) log("FPSInputControllerMobile: " + object().path() + " has no SniperRig; the controls drive nothing");
    sticks_ = &engine().service<platform::VirtualJoystick>();
    mouseX_ = sticks_->id("Mouse X");
    mouseY_ = sticks_->id("Mouse Y");
    horizontal_ = sticks_->id("Horizontal");
    vertical_ = sticks_->id("Vertical");
    jump_ = input().id("Jump");
    fire1_ = sticks_->id("Fire1");
    fire2_ = sticks_->id("Fire2");
    // Until attached, a zone sees no touches and a screen of 0 x 0, so this has to come before the
    // first tick.
    for (TouchScreenVal1* zone : {&touchMove, &touchAim, &touchShoot, &touchZoom}) zone->attach(input());
}

void FPSInputControllerMobile::onBegin() {
    zoom = false;
    slider->object().setActive(false);
    clock().setTargetFrameRate(60);
    showBullet->text = std::to_string(bulletCount);
}

void FPSInputControllerMobile::onTick() {
    platform::SniperRig* rig = rig_.get();
    if (!rig) return;
    const float lookX = sticks_->axis(mouseX_);
    const float lookY = sticks_->axis(mouseY_);
    rig->setAim(lookX, lookY);
    const float walkX = sticks_->axis(horizontal_);
    const float walkZ = sticks_->axis(vertical_);
    rig->move({walkX, 0.0f, walkZ});
    // Only for the zones' own upkeep (drag reference, knob, pressed flag): the sticks steer.
    touchAim.OnDragDirection(true);
    touchMove.OnTouchDirection(false);
    rig->setJump(input().button(jump_));
    // The gun's own readiness sets the rate; the bullet count is not asked here.
    if (touchShoot.OnTouchPress()) rig->shoot();
    // Handled before the slider line below, so a tap in the zone shows or hides the slider in the
    // same frame.
    if (touchZoom.OnTouchRelease()) toggleZoom();
    slider->object().setActive(zoom);
    if (sticks_->buttonDown(fire1_)) fireButton();
    // The slider catches up with this at the next frame's step above.
    if (sticks_->buttonDown(fire2_)) toggleZoom();
}

// The flag is flipped here rather than read back from the rig, so the two stay in step only while
// scope toggles come through this method.
void FPSInputControllerMobile::toggleZoom() {
    if (platform::SniperRig* rig = rig_.get()) rig->toggleZoom();
    zoom = !zoom;
}

void FPSInputControllerMobile::fireButton() {
    // A refused shot swaps the counter label for the notice and never reaches the rig. The delayed
    // call uses the name under which SetFalse is registered below.
    if (bulletCount < 1) {
        log("Dont shoot ");
        showBullet->object().setActive(false);
        NoBullet->setActive(true);
        invoke("SetFalse", 2.0f);
        return;
    }
    if (platform::SniperRig* rig = rig_.get()) rig->shoot();
    // Written after the shot, so a count lowered during the call shows at once.
    showBullet->text = std::to_string(bulletCount);
}

void FPSInputControllerMobile::SetFalse() { NoBullet->setActive(false); }

// With lastvalue at 2, a slider at 5.7 gives 5 and three steps up; moving it to 4.2 then gives 4
// and one step down. A move within the same whole number does nothing.
void FPSInputControllerMobile::changeZoom() {
    const int v = wholePart(slider->value);
    platform::SniperRig* rig = rig_.get();
    // Widened because the difference of two ints may not fit in an int, as with the largest int
    // minus -1.
    const long long steps = static_cast<long long>(v) - lastvalue;
    for (long long k = 0; rig && k < (steps < 0 ? -steps : steps); ++k) rig->stepZoom(steps < 0 ? -1 : 1);
    lastvalue = v;
}

void FPSInputControllerMobile::ActiveButton() {
    if (auto* button = bulletButton->getComponent<platform::VirtualJoystickButton>())
        button->setEnabled(true);
    else
        log("FPSInputControllerMobile: " + bulletButton->path() + " has no VirtualJoystickButton to switch on");
}

} // namespace game

using game::FPSInputControllerMobile;
FS_REGISTER_COMPONENT(
    FPSInputControllerMobile, "The player's touch controls: look, walk, jump, shoot and zoom through the sniper rig",
    platform::op<&FPSInputControllerMobile::SetFalse>("SetFalse", "Hides the no-bullets notice"),
    platform::op<&FPSInputControllerMobile::changeZoom>("changeZoom", "Applies the zoom slider's value to the scope"),
    platform::op<&FPSInputControllerMobile::ActiveButton>("ActiveButton",
                                                          "Enables the on-screen fire button on bulletButton"))
FS_REGISTER_STATIC(FPSInputControllerMobile, bulletCount)
