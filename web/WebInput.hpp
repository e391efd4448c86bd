#pragma once
// The browser's touch, mouse and keyboard events as the engine's input. Every finger on the
// canvas is a touch with the browser's own id, going through Began, Moved or Stationary, and
// Ended or Canceled, one phase a frame (a tap that starts and ends between two frames still
// shows its Began first). The mouse's left button is one more finger. Keys go by the names the
// game reads ("P", "RightArrow", "Space"); the arrows and WASD also push the "Horizontal" and
// "Vertical" axes, and Space holds "Jump".

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/services/Input.hpp"
#include "web/ScreenFit.hpp"

namespace web {

class WebInput {
  public:
    static constexpr int kMouseId = 1000; // above any browser's touch ids

    // Listens on the canvas (touches, mouse) and the window (keys).
    void attach(const char* canvasSelector);
    // Stages what happened since the last frame for the next one. `fit` maps canvas points.
    void apply(platform::Input& input, const ScreenFit& fit);

    // From the event callbacks.
    void fingerDown(int id, glm::vec2 at);
    void fingerMoved(int id, glm::vec2 at);
    void fingerUp(int id, glm::vec2 at, bool canceled);
    // False when the page should let the browser have the key too.
    bool keyChanged(const char* key, bool down, bool repeat);

  private:
    struct Finger {
        int id = 0;
        glm::vec2 at{0.0f};   // canvas point
        glm::vec2 sent{0.0f}; // screen point last staged
        bool began = false;   // its Began has been staged
        bool moved = false;
        bool lifted = false;
        bool canceled = false;
        bool done = false; // its end is staged
    };
    struct KeyChange {
        std::string name;
        bool down = false;
    };
    Finger* find(int id);
    void updateAxes(platform::Input& input);

    std::vector<Finger> fingers_;
    std::vector<platform::Touch> frame_;
    std::vector<KeyChange> keys_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool axesChanged_ = false;
};

} // namespace web
