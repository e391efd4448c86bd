/*
 * Gathers mouse, touch and key events between frames and turns them into one frame's engine input.
 * Event calls only change the finger and key lists; stage() reads them, works out each touch's
 * phase and movement, and passes on the key and button changes. A finger therefore outlives its
 * release until its Ended phase has been staged, and mouse buttons go through the same press and
 * lift as real fingers.
 */
#include "window/InputMapper.hpp"

#include <algorithm>

namespace window {

namespace {

constexpr long long kRightMouse = 1;
constexpr long long kFingers = 1000; // real fingers come after the mouse's two

} // namespace

InputMapper::Finger* InputMapper::finger(long long source) {
    // Lifted fingers are skipped, so the same source can press again before the old touch has been
    // staged as ended.
    for (Finger& f : fingers_)
        if (f.source == source && !f.lifted) return &f;
    return nullptr;
}

void InputMapper::press(long long source, glm::vec2 position) {
    // A second press without a release is ignored, so a source has at most one finger down.
    if (finger(source)) return;
    // The lowest id no finger on the screen has, as a phone numbers its touches.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    // With ids 0 and 2 in use the new finger gets 1. A lifted finger keeps its id until its end is
    // staged, so two touches in one frame never share one.
    fingers_.push_back({source, id, position, position, false, false});
}

void InputMapper::lift(long long source, glm::vec2 position) {
    if (Finger* f = finger(source)) {
        f->position = position;
        // Only marked here; stage() removes it after reporting the end.
        f->lifted = true;
    }
}

void InputMapper::mouseButton(int button, bool down, glm::vec2 position) {
    if (button != 0 && button != 1) return;
    const long long source = button == 0 ? 0 : kRightMouse;
    if (down)
        press(source, position);
    else
        lift(source, position);
    if (button == 0) {
        leftMouse_ = down;
        // Two inputs share "Fire1", so letting go of one while the other is held keeps it down.
        hold(buttons_, "Fire1", leftMouse_ || leftControl_);
    }
}

void InputMapper::mouseMoved(glm::vec2 position) {
    // With both buttons down the newer finger follows the pointer and the other stays put.
    Finger* newest = nullptr;
    // press() appends, so the last match is the newer finger, whichever button it belongs to.
    for (Finger& f : fingers_)
        if (f.source <= kRightMouse && !f.lifted) newest = &f;
    if (newest) newest->position = position;
}

void InputMapper::fingerDown(long long finger, glm::vec2 position) { press(kFingers + finger, position); }

void InputMapper::fingerMoved(long long source, glm::vec2 position) {
    if (Finger* f = finger(kFingers + source)) f->position = position;
}

void InputMapper::fingerUp(long long finger, glm::vec2 position) { lift(kFingers + finger, position); }

void InputMapper::hold(std::vector<Held>& list, std::string_view name, bool down) {
    for (Held& h : list)
        if (h.name == name) {
            // Repeating the current state marks nothing; a mark once set stays until stage()
            // clears it.
            h.changed = h.changed || h.down != down;
            h.down = down;
            return;
        }
    list.push_back({std::string(name), down, true});
}

bool InputMapper::isDown(std::string_view keyName) const {
    for (const Held& h : keys_)
        if (h.name == keyName) return h.down;
    return false;
}

void InputMapper::key(std::string_view name, bool down) {
    if (name.empty()) return;
    hold(keys_, name, down);
    if (name == "Space") hold(buttons_, "Jump", down);
    if (name == "LeftControl") {
        leftControl_ = down;
        hold(buttons_, "Fire1", leftMouse_ || leftControl_);
    }
    if (name == "RightControl") hold(buttons_, "Fire2", down);
}

void InputMapper::releaseAll() {
    for (Finger& f : fingers_) f.lifted = true;
    for (Held& h : keys_) {
        // Only what was held is marked, so keys already up are not reported again.
        h.changed = h.changed || h.down;
        h.down = false;
    }
    for (Held& h : buttons_) {
        h.changed = h.changed || h.down;
        h.down = false;
    }
    leftMouse_ = leftControl_ = false;
}

void InputMapper::stage(platform::Input& input) {
    touches_.clear();
    for (Finger& f : fingers_) {
        platform::Touch t;
        t.id = f.id;
        t.position = f.position;
        // Movement since the last staging, however many events made it: 100 to 104 to 110 is one
        // delta of 10.
        t.deltaPosition = f.position - f.staged;
        if (!f.announced) {
            // A finger that came and went within one frame still touches for a frame.
            t.phase = platform::TouchPhase::Began;
            t.deltaPosition = {0.0f, 0.0f};
            f.announced = true;
        } else if (f.lifted) {
            t.phase = platform::TouchPhase::Ended;
        } else {
            t.phase =
                t.deltaPosition == glm::vec2(0.0f) ? platform::TouchPhase::Stationary : platform::TouchPhase::Moved;
        }
        f.staged = f.position;
        touches_.push_back(t);
    }
    // Decided by the staged phase, not by `lifted`: a tap within one frame was staged as Began, so
    // it stays to be staged as Ended next time. Matching by id works because ids are unique in the
    // list.
    std::erase_if(fingers_, [this](const Finger& f) {
        for (const platform::Touch& t : touches_)
            if (t.id == f.id && t.phase == platform::TouchPhase::Ended) return true;
        return false;
    });
    input.stageTouches(touches_);

    for (Held& h : keys_)
        if (h.changed) {
            input.setKey(h.name, h.down);
            h.changed = false;
        }
    for (Held& h : buttons_)
        if (h.changed) {
            input.setButton(h.name, h.down);
            h.changed = false;
        }
    const auto pair = [this](const char* minus, const char* minus2, const char* plus, const char* plus2) {
        // Opposite directions cancel to 0, and both keys of one direction count once: LeftArrow
        // with A gives -1, not -2.
        return (isDown(plus) || isDown(plus2) ? 1.0f : 0.0f) - (isDown(minus) || isDown(minus2) ? 1.0f : 0.0f);
    };
    // Axes come from the held keys every frame, unlike keys and buttons, which are passed on only
    // when they change.
    input.setAxis("Horizontal", pair("LeftArrow", "A", "RightArrow", "D"));
    input.setAxis("Vertical", pair("DownArrow", "S", "UpArrow", "W"));
}

} // namespace window
