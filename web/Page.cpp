/*
 * Carries calls between the C++ game and the page's JavaScript, passing only numbers and string
 * pointers across. The Module hooks are optional: without one the call does nothing, except that a
 * log line goes to the console instead.
 */
#include "web/Page.hpp"

#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace web::page {

namespace {

// The page's side is JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(int, pageWantsBot, (), { return new URLSearchParams(location.search).get("bot") === "1" ? 1 : 0; });

// The skill crosses as a number, so no string has to be allocated for the way back. These codes
// must match the switch in `botSkill`; a missing or unknown word gives 0, hence an empty string
// there.
EM_JS(int, pageBotSkill, (), {
    const skill = new URLSearchParams(location.search).get("skill");
    return skill === "novice" ? 1 : skill === "average" ? 2 : skill === "expert" ? 3 : 0;
});

// The length comes along because a string_view need not end in a zero byte.
EM_JS(void, pageLog, (const char* text, int size), {
    const line = UTF8ToString(text, size);
    if (Module.logLine)
        Module.logLine(line);
    else
        console.log(line);
});

EM_JS(void, pageFrameTimes, (double fps, double mean, double worst, double step, double draw), {
    if (Module.frameTimes) Module.frameTimes(fps, mean, worst, step, draw);
});

// Kept as a value instead of a call, so page scripts can read the latest fit whenever they need
// it.
EM_JS(void, pageFit, (float scale, float width, float height),
      { Module.screenFit = {scale : scale, width : width, height : height}; });

// With noopener the new tab gets no handle on the game's page.
EM_JS(void, pageOpenLink, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, pageQuit, (), {
    if (Module.quit) Module.quit();
});

EM_JS(void, pageStarted, (), {
    if (Module.started) Module.started();
});
// clang-format on

} // namespace

bool wantsBot() { return pageWantsBot() != 0; }

std::string botSkill() {
    switch (pageBotSkill()) {
    case 1:
        return "novice";
    case 2:
        return "average";
    case 3:
        return "expert";
    }
    return {};
}

void log(std::string_view line) { pageLog(line.data(), static_cast<int>(line.size())); }

void showFrameTimes(const FrameTimes::Figures& f) {
    pageFrameTimes(f.framesPerSecond, f.meanMs, f.worstMs, f.stepMs, f.drawMs);
}

glm::vec2 canvasCssSize() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double pixelRatio() { return emscripten_get_device_pixel_ratio(); }

void showFit(float scale, glm::vec2 screen) { pageFit(scale, screen.x, screen.y); }

// No length is passed here, so the text must end in a zero byte, which `c_str` ensures.
void openLink(const std::string& url) { pageOpenLink(url.c_str()); }

void quit() { pageQuit(); }

void started() { pageStarted(); }

} // namespace web::page
