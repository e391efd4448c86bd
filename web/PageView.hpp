#pragma once
// The canvas: a WebGL 2 context, its drawing buffer kept at the canvas's size in device pixels,
// and each frame the scene drawn into the part of it where the scene's screen sits.

#include <string>

#include <emscripten/html5.h>

#include <glm/vec2.hpp>

#include "web/ScreenFit.hpp"

namespace platform {
class Engine;
}

namespace web {

class PageView {
  public:
    // "" or why there is no WebGL 2 here.
    std::string init(const char* canvasSelector);
    // Matches the drawing buffer to the canvas and fits the scene's `screen` (its pixels) into it.
    ScreenFit fit(glm::vec2 screen);
    void draw(platform::Engine& engine, const ScreenFit& fit);

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    const char* canvas_ = "#canvas";
    glm::ivec2 buffer_{0};
    double ratio_ = 1.0;
};

} // namespace web
