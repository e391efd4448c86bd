#pragma once
// The browser's touch, mouse and keyboard events (emscripten/html5.h), handed to the window's
// InputMapper as the desktop window hands SDL's: every finger on the canvas a touch of its own
// with its phases, the mouse buttons fingers too, keys by the names the game reads (from the key's
// place on the keyboard, so any layout works). Positions go through the screen's fit.

#include <optional>

#include <glm/vec2.hpp>

#include "web/ScreenFit.hpp"
#include "window/InputMapper.hpp"

namespace platform {
class Engine;
}

namespace web {

class WebInput {
  public:
    // Listens on the canvas (touches, mouse) and the window (keys).
    void attach(const char* canvasSelector);
    // Where canvas points land on the engine's screen from now on.
    void setFit(const ScreenFit& fit) { fit_ = fit; }
    // Stages what happened since the last frame for the next one.
    void apply(platform::Engine& engine);
    // Lifts every finger and key: the page was hidden, nothing comes up from it.
    void releaseAll() { mapper_.releaseAll(); }

    // From the event callbacks; points in canvas CSS pixels.
    void finger(int type, long long id, glm::vec2 at);
    void mouse(int type, int button, glm::vec2 at);
    // False when the key is not the game's, so the browser keeps it.
    bool key(const char* code, bool down, bool repeat);

  private:
    window::InputMapper mapper_;
    ScreenFit fit_;
    std::optional<glm::vec2> pointer_; // the mouse over the canvas, screen pixels
};

} // namespace web
