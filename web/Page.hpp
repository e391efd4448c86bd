#pragma once
// What the game says to its page (index.html) and reads from it: the address's options, the
// log panel, the frame-time readout and the canvas's size.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "web/FrameTimes.hpp"

namespace web::page {

// "?bot=1" in the address: the bot plays.
bool wantsBot();
// "&skill=novice" (or average, expert) with it: how well; "" when the address gives none.
std::string botSkill();
// A line for the log panel (and the browser's console).
void log(std::string_view line);
// The readout (Module.frameStats too).
void showFrameTimes(const FrameTimes::Figures& figures);
// The canvas's size in CSS pixels and the device's pixels per CSS pixel.
glm::vec2 canvasCssSize();
double pixelRatio();
// Where the scene's screen sits on the canvas, for the page's scripts (Module.screenFit).
void showFit(float scale, glm::vec2 screen);
// A link the game opens (only http and https reach here), in a new tab.
void openLink(const std::string& url);
// The game quit: the page says so.
void quit();
// The game has started (its first scene is up): the page's loading note goes.
void started();

} // namespace web::page
