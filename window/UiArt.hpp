#pragma once
// The game's pictures, drawn in code into a Dear ImGui draw list: every texture name the bundled
// scenes use (weapon icons, arrows, the planet, backgrounds, the lock, camouflage swatches, ...),
// the on-screen controls (the round stick, the aim pad, the fire, shoot and zoom buttons) and the
// gun display (the scope and the crosshair). A picture fills its rectangle, tinted.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct ImDrawList;

namespace platform {
class Scene;
}

namespace window {

// Whether there is art of that name.
bool hasArt(std::string_view name);
// Draws it into min..max (screen pixels, origin top-left); false, drawing nothing, without art.
bool drawArt(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max, const glm::vec4& tint);

// The texture names the scene's shown pictures use (retained UI and the last immediate-GUI
// pass) that have no art, each once: what the window drew as a plain panel.
std::vector<std::string> missingArt(platform::Scene& scene);

} // namespace window
