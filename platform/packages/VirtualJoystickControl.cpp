/*
 * Tracks the one finger that works an on-screen control. The control registers itself with the
 * VirtualJoystick service on creation, and the service then calls follow() while it is active and
 * letGo() while it isn't. Derived controls turn the finger state kept here into readings by
 * overriding axisValue() or buttonValue().
 */
#include "platform/packages/VirtualJoystickControl.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/VirtualJoystick.hpp"
#include "platform/ui/UIRect.hpp"

namespace platform {

void VirtualJoystickControl::onCreated() { engine().service<VirtualJoystick>().add(*this); }

float VirtualJoystickControl::axisValue(InputId, bool& known) const {
    known = false;
    return 0.0f;
}

bool VirtualJoystickControl::buttonValue(InputId, bool, bool& known) const {
    known = false;
    return false;
}

void VirtualJoystickControl::follow(Input& input, std::uint64_t frame) {
    // A second pass in the same frame would erase wentDown_ and count the finger's movement again.
    if (frame == frame_) return;
    frame_ = frame;
    // Until its first frame followed it holds no finger, so nothing reads it before this.
    if (!namesResolved_) {
        resolveNames(input);
        namesResolved_ = true;
    }
    // The press and the step last one frame, while held_ and position_ carry over when the finger
    // has no touch entry.
    wentDown_ = false;
    step_ = glm::vec2{0.0f};
    const UIRect* rect = object().getComponent<UIRect>();
    for (const Touch& t : input.touches()) {
        if (held_ && t.id == finger_) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                // The loop goes on after a lift, so a finger landing later in the same list can
                // take the control at once.
                held_ = false;
                continue;
            }
            if (t.phase != TouchPhase::Began) {
                step_ += t.deltaPosition;
                position_ = t.position;
                continue;
            }
            held_ = false; // the same id landing again is a new finger
        }
        // Other fingers are ignored while one is held, and without an active UIRect none can land.
        if (!held_ && t.phase == TouchPhase::Began && rect && rect->isActiveAndEnabled() &&
            rect->screenRect(input.screen()).contains(t.position)) {
            held_ = wentDown_ = true;
            finger_ = t.id;
            position_ = t.position;
        }
    }
}

// A finger still down afterwards has to land again, since follow() takes only touches that begin.
void VirtualJoystickControl::letGo() {
    held_ = wentDown_ = false;
    step_ = glm::vec2{0.0f};
}

glm::vec2 VirtualJoystickControl::centre(glm::vec2 screen) const {
    const UIRect* rect = object().getComponent<UIRect>();
    return rect ? rect->screenRect(screen).center() : glm::vec2{0.0f};
}

glm::vec2 VirtualJoystickControl::size(glm::vec2 screen) const {
    const UIRect* rect = object().getComponent<UIRect>();
    if (!rect) return glm::vec2{0.0f};
    const Rect r = rect->screenRect(screen);
    return {r.width, r.height};
}

} // namespace platform
