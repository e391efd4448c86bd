#pragma once
// The desktop platform: an SDL2 window with an OpenGL 3.3 core context and Dear ImGui on it.
// It turns SDL's events into the input mapper's calls and shows each finished frame.

#include <string>

#include <glm/vec2.hpp>

#include "window/UiPainter.hpp"

struct SDL_Window;

namespace window {

class InputMapper;

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // "" or why no window could be opened (no display, no OpenGL 3.3).
    std::string open(const char* title, glm::ivec2 size, bool fullscreen);

    // Hands the waiting events to `input` (null: they only drive the window). False once the
    // window was closed.
    bool pollEvents(InputMapper* input);
    // The window in logical pixels (the engine's screen) and its framebuffer in real ones.
    glm::vec2 screen() const;
    glm::ivec2 framebuffer() const;
    // Where the mouse pointer is, in engine screen pixels (origin bottom-left); none outside.
    bool pointer(glm::vec2& at) const;

    void beginUi();  // a new Dear ImGui frame
    void finishUi(); // draws the ImGui frame over what is in the framebuffer
    void present();  // swaps buffers
    const UiFonts& fonts() const { return fonts_; }

  private:
    glm::vec2 toScreen(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
    bool sdl_ = false;
    UiFonts fonts_;
};

} // namespace window
