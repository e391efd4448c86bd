// The browser build's entry: the page's game, run from the browser's animation frames.

#include <emscripten.h>

#include "web/Page.hpp"
#include "web/WebApp.hpp"

namespace {

web::WebApp* app = nullptr;

void frame() { app->frame(); }

} // namespace

// Called by the page (index.html) from its first touch, click or key.
extern "C" EMSCRIPTEN_KEEPALIVE void fs_start_audio() {
    if (app) app->startAudio();
}

int main() {
    app = new web::WebApp();
    if (std::string e = app->init(); !e.empty()) {
        web::page::log("fieldstrike cannot run here: " + e);
        return 1;
    }
    // 0: at the browser's own frame rate (requestAnimationFrame); never returns.
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
