#include "web/PageView.hpp"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "platform/Engine.hpp"
#include "web/Page.hpp"

namespace web {

std::string PageView::init(const char* canvas) {
    canvas_ = canvas;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvas, &attrs);
    if (context_ <= 0) return "this browser gives the page no WebGL 2";
    emscripten_webgl_make_context_current(context_);
    return {};
}

ScreenFit PageView::fit(glm::vec2 screen) {
    const glm::vec2 css = page::canvasCssSize();
    // Past two device pixels per CSS pixel a phone's GPU pays for what nobody sees.
    ratio_ = std::clamp(page::pixelRatio(), 1.0, 2.0);
    const glm::ivec2 want(static_cast<int>(std::lround(css.x * ratio_)), static_cast<int>(std::lround(css.y * ratio_)));
    if (want != buffer_ && want.x > 0 && want.y > 0) {
        emscripten_set_canvas_element_size(canvas_, want.x, want.y);
        buffer_ = want;
    }
    return ScreenFit::of(css, screen);
}

void PageView::draw(platform::Engine&, const ScreenFit&) {
    glViewport(0, 0, buffer_.x, buffer_.y);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace web
