#pragma once
// A person's mouse, keyboard and fingers as the engine's input, with no window system in it: the
// platform loop turns its events into these calls, and stage() hands a frame's worth to the
// engine's Input.
//
//   left mouse button   one finger (and the "Fire1" button while held)
//   right mouse button  a second finger; while both are down the pointer moves the newer one
//   real fingers        fingers of their own
//   arrows / WASD       the "Horizontal" and "Vertical" axes, and the arrow keys by name
//   space               the "Jump" button;  left ctrl "Fire1";  right ctrl "Fire2"
//   escape              the "Escape" key: the system's back key
// Every key is also staged by its name ("LeftArrow", "A", "Space", "Escape", ...).

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/services/Input.hpp"

namespace window {

class InputMapper {
  public:
    // Positions are in engine screen pixels, origin bottom-left.
    void mouseButton(int button, bool down, glm::vec2 position); // 0 left, 1 right
    void mouseMoved(glm::vec2 position);
    void fingerDown(long long finger, glm::vec2 position);
    void fingerMoved(long long finger, glm::vec2 position);
    void fingerUp(long long finger, glm::vec2 position);
    void key(std::string_view name, bool down);
    // Lifts every finger and key (the window lost focus).
    void releaseAll();

    // Hands this frame's touches, axes, buttons and keys to `input` for the next frame.
    void stage(platform::Input& input);

    const std::vector<platform::Touch>& stagedTouches() const { return touches_; }

  private:
    struct Finger {
        long long source = 0; // 0, 1: the mouse buttons; others: real fingers
        int id = 0;           // as the engine sees it
        glm::vec2 position{0.0f};
        glm::vec2 staged{0.0f}; // where it was when last staged
        bool announced = false; // its Began is staged
        bool lifted = false;
    };
    struct Held {
        std::string name;
        bool down = false;
        bool changed = false;
    };

    Finger* finger(long long source);
    void press(long long source, glm::vec2 position);
    void lift(long long source, glm::vec2 position);
    void hold(std::vector<Held>& list, std::string_view name, bool down);
    bool isDown(std::string_view keyName) const;

    std::vector<Finger> fingers_;
    std::vector<Held> keys_;
    std::vector<Held> buttons_;
    std::vector<platform::Touch> touches_;
    bool leftMouse_ = false, leftControl_ = false;
};

} // namespace window
