#pragma once
// A picture of what the window shows, and a map of where the scene put things on it, so a test
// can look at the picture at the right places: FILE.png from the current framebuffer, and
// FILE.png.json beside it with the scene's name, the picture's size, the camera (pose and field
// of view), the sky colour, every shown button's rectangle and every active enemy's world centre
// and where it is drawn (pixels, origin top-left).

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace platform {
class Scene;
}

namespace window {

struct ViewCamera;

// Reads the framebuffer (`size` pixels) and writes it as PNG. "" or what went wrong.
std::string writeScreenshot(const std::filesystem::path& file, glm::ivec2 size);

// The map beside the picture: positions in screen pixels of `screen`, scaled to the picture's
// `size`. "" or what went wrong.
std::string writeScreenMap(const std::filesystem::path& file, platform::Scene& scene, const ViewCamera& view,
                           glm::vec2 screen, glm::ivec2 size);

} // namespace window
