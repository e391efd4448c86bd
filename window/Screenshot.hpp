#pragma once
// A picture of what the window shows, and the view of that frame beside it, so that a person (or
// a test) can see what the bot saw: FILE.png from the current framebuffer, and FILE.png.json
// with the scene's name, the picture's size, the camera (pose and field of view), the sky's
// colour, and the view (view/View.hpp): the 3D things in sight, the UI elements in draw order,
// the buttons among them and the things that look like enemies (soldiers, officers, planes).
// Positions there are picture pixels with the origin top-left, as the PNG's.

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace platform {
class Scene;
}

namespace view {
class View;
struct ViewCamera;
} // namespace view

namespace window {

// Reads the framebuffer (`size` pixels) and writes it as PNG. "" or what went wrong.
std::string writeScreenshot(const std::filesystem::path& file, glm::ivec2 size);

// The map beside the picture: the view `sight` of `scene`, seen through `camera`, its screen
// pixels scaled to the picture's `size`. "" or what went wrong.
std::string writeScreenMap(const std::filesystem::path& file, platform::Scene& scene, const view::View& sight,
                           const view::ViewCamera& camera, glm::ivec2 size);

} // namespace window
