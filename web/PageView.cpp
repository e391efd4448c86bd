/*
 * Draws the engine's scene and its UI on a WebGL 2 canvas. init() has to succeed first: it makes
 * the context, then starts the renderer and Dear ImGui on it, and returns an empty string or what
 * went wrong. In each frame fit() matches the canvas's buffer to its size on the page, and draw()
 * uses the fit it returns to render the scene and paint the UI on top.
 */
#include "web/PageView.hpp"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/Engine.hpp"
#include "web/Page.hpp"

namespace web {

PageView::~PageView() {
    // Set at the very end of init(), so a view that never got that far has no backend to shut
    // down.
    if (!imgui_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

std::string PageView::init(const char* canvas) {
    canvas_ = canvas;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    // Multisampling costs a software-rendering browser four times the frame; a phone's screen is
    // dense enough without it.
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvas, &attrs);
    if (context_ <= 0) return "this browser gives the page no WebGL 2";
    // The renderer's GL calls go to the current context, so this comes before its init().
    emscripten_webgl_make_context_current(context_);
    if (std::string e = renderer_.init(); !e.empty()) return e;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the page's layout is kept
    fonts_ = window::loadUiFonts(*io.Fonts);
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) return "Dear ImGui cannot start on this WebGL";
    imgui_ = true;
    return {};
}

ScreenFit PageView::fit(glm::vec2 sceneScreen) {
    const glm::vec2 css = page::canvasCssSize();
    // Past two device pixels per CSS pixel a phone's GPU pays for what nobody sees.
    const double ratio = std::clamp(page::pixelRatio(), 1.0, 2.0);
    // A canvas of 390 x 800 CSS pixels at ratio 3 is held to 2 and gets a buffer of 780 x 1600.
    const glm::ivec2 want(static_cast<int>(std::lround(css.x * ratio)), static_cast<int>(std::lround(css.y * ratio)));
    // Setting a canvas's size clears it, so this happens only on a change. A canvas without any
    // area keeps its last buffer.
    if (want != buffer_ && want.x > 0 && want.y > 0) {
        emscripten_set_canvas_element_size(canvas_, want.x, want.y);
        buffer_ = want;
    }
    return ScreenFit::of(css, sceneScreen);
}

void PageView::draw(platform::Engine& engine, const ScreenFit& fit, double deltaSeconds) {
    if (buffer_.x <= 0 || buffer_.y <= 0) return;
    renderer_.draw(engine.scene(), buffer_, fit.screen);

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(fit.screen.x, fit.screen.y);
    // The UI is laid out in the scene's screen units and scaled up to the buffer: 1600 pixels for
    // a screen 800 wide gives 2.
    io.DisplayFramebufferScale = ImVec2(buffer_.x / fit.screen.x, buffer_.y / fit.screen.y);
    // Dear ImGui needs a time step above zero, even when two frames carry the same time.
    io.DeltaTime = static_cast<float>(std::max(deltaSeconds, 1e-4));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    painter_.paint(engine.scene(), engine.gui(), fit.screen, *ImGui::GetBackgroundDrawList(), fonts_);
    ImGui::Render();
    glViewport(0, 0, buffer_.x, buffer_.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace web
