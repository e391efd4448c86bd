/*
 * Answers axis and button reads from the registered on-screen controls first, and from the
 * engine's input when none of them answers. Every read calls refresh(), which updates the controls
 * at most once per frame count, so all reads within a frame see the same touches. For axes,
 * registration order decides which held control wins when two share a name.
 */
#include "platform/packages/VirtualJoystick.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/packages/VirtualJoystickControl.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

VirtualJoystick::VirtualJoystick(EngineContext& engine) : engine_(&engine) { controls_.reserve(16); }

void VirtualJoystick::add(VirtualJoystickControl& control) { controls_.push_back(refTo(&control)); }

void VirtualJoystick::refresh() {
    const std::uint64_t frame = engine_->clock().frameCount();
    if (frame == refreshedFrame_) return;
    refreshedFrame_ = frame;
    // Dead controls have to go first: the loop below uses each pointer without a null check.
    std::erase_if(controls_, [](const Ref<VirtualJoystickControl>& c) { return !c.exists(); });
    for (const auto& ref : controls_) {
        VirtualJoystickControl* c = ref.get();
        if (c->isActiveAndEnabled())
            c->follow(engine_->input(), frame);
        else
            c->letGo();
    }
}

InputId VirtualJoystick::id(std::string_view name) { return engine_->input().id(name); }

float VirtualJoystick::axis(InputId name) {
    refresh();
    for (const auto& ref : controls_) {
        const VirtualJoystickControl* c = ref.get();
        bool known = false;
        // A control without a finger is passed over, so a resting stick's zero can't hide a key
        // held for the same axis.
        if (!c || !c->held()) continue;
        const float value = c->axisValue(name, known);
        // A held control ends the search even when its value is 0, for instance inside a stick's
        // dead zone.
        if (known) return value;
    }
    return engine_->input().axis(name);
}

bool VirtualJoystick::buttonDown(InputId name) {
    refresh();
    for (const auto& ref : controls_) {
        bool known = false;
        // Buttons combine: a control that knows the name but isn't pressed doesn't stop the
        // search.
        if (const VirtualJoystickControl* c = ref.get(); c && c->buttonValue(name, true, known) && known) return true;
    }
    return engine_->input().buttonDown(name);
}

bool VirtualJoystick::button(InputId name) {
    refresh();
    for (const auto& ref : controls_) {
        bool known = false;
        if (const VirtualJoystickControl* c = ref.get(); c && c->buttonValue(name, false, known) && known) return true;
    }
    return engine_->input().button(name);
}

} // namespace platform
