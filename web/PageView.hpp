#pragma once
// The canvas: a WebGL 2 context whose drawing buffer follows the canvas's size in device pixels,
// and each frame the scene drawn into it by the window's renderer (3D through OpenGL ES 3, the
// UI through Dear ImGui's draw lists and its OpenGL3 back end).

#include <string>

#include <emscripten/html5.h>

#include <glm/vec2.hpp>

#include "web/ScreenFit.hpp"
#include "window/SceneRenderer.hpp"
#include "window/UiPainter.hpp"

namespace platform {
class Engine;
}

namespace web {

class PageView {
  public:
    PageView() : renderer_(window::GlslDialect::Es300) {}
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // "" or why the game cannot be drawn here (no WebGL 2).
    std::string init(const char* canvasSelector);
    // Matches the drawing buffer to the canvas and fits the scene's `sceneScreen` to it.
    ScreenFit fit(glm::vec2 sceneScreen);
    void draw(platform::Engine& engine, const ScreenFit& fit, double deltaSeconds);

    int lastInstances() const { return renderer_.lastInstances(); }
    int lastDrawCalls() const { return renderer_.lastDrawCalls(); }

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    const char* canvas_ = "#canvas";
    glm::ivec2 buffer_{0};
    window::SceneRenderer renderer_;
    window::UiPainter painter_;
    window::UiFonts fonts_;
    bool imgui_ = false;
};

} // namespace web
