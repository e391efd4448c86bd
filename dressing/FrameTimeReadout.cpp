/*
 * Smooths the frame time on each tick and, in the GUI pass, formats it into a stack buffer and
 * draws it with the font size and colour the derived class supplies.
 */
#include "dressing/FrameTimeReadout.hpp"

#include <cmath>
#include <cstdio>

#include "platform/ui/Gui.hpp"

namespace game {

namespace {

// Halves go away from zero, as the readout's number format rounds.
double roundTo(double value, double unit) { return std::round(value / unit) * unit; }

} // namespace

// Moves a tenth of the way to the new frame time: from 0, frames of 0.020 s give 0.002, then
// 0.0038, so the reading needs some ticks to settle.
void FrameTimeReadout::onTick() { deltaTime += (clock().deltaTime() - deltaTime) * 0.1f; }

std::string_view FrameTimeReadout::format(float dt, char (&buffer)[64]) {
    const double ms = roundTo(static_cast<double>(dt) * 1000.0, 0.1);
    const double fps = 1.0 / static_cast<double>(dt);
    int n = std::isinf(fps) ? std::snprintf(buffer, sizeof buffer, "%.1f ms (%s fps)", ms, fps > 0 ? "∞" : "-∞")
                            : std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, roundTo(fps, 1.0));
    if (n < 0) n = 0;
    // snprintf returns the length it wanted to write, so it is capped at 63, the room before the
    // terminator. The view points into the caller's buffer and is valid only as long as that is.
    return {buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1)};
}

void FrameTimeReadout::onDrawGui() {
    platform::Gui& gui = engine().gui();
    const int w = static_cast<int>(gui.screen().x);
    const int h = static_cast<int>(gui.screen().y);
    platform::GuiStyle style;
    style.alignment = platform::TextAnchor::UpperLeft;
    style.fontSize = fontSize(h);
    style.setTextColor(textColor());
    char buffer[64];
    gui.label(platform::Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h / 50)}, format(deltaTime, buffer),
              style);
}

} // namespace game
