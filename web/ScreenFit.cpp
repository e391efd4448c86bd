/*
 * Computes the canvas's scale and converts points with it; sizes below 1 count as 1, so the
 * divisions have a nonzero divisor.
 */
#include "web/ScreenFit.hpp"

#include <algorithm>

#include <glm/common.hpp>

namespace web {

ScreenFit ScreenFit::of(glm::vec2 canvas, glm::vec2 sceneScreen) {
    ScreenFit fit;
    fit.canvas = glm::max(canvas, glm::vec2(1.0f));
    const glm::vec2 scene = glm::max(sceneScreen, glm::vec2(1.0f));
    // The tighter side wins: an 800 x 360 canvas over 1280 x 720 gives min(0.625, 0.5) = 0.5, so a
    // 1600 x 720 screen.
    fit.scale = std::min(fit.canvas.x / scene.x, fit.canvas.y / scene.y);
    fit.screen = fit.canvas / fit.scale;
    return fit;
}

glm::vec2 ScreenFit::toScreen(glm::vec2 p) const { return {p.x / scale, screen.y - p.y / scale}; }

} // namespace web
