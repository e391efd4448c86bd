#pragma once
// The engine's screen on the canvas. The scene's screen size (1280 x 720, say) is widened along
// one side to the canvas's shape, so the scene fills the canvas at its own scale: a phone wider
// than 16:9 gets a wider screen (its UI keeps to its anchors), never a stretched picture or black
// bars. Maps canvas points (CSS pixels, origin top-left) to screen pixels (origin bottom-left).

#include <glm/vec2.hpp>

namespace web {

struct ScreenFit {
    glm::vec2 canvas{1.0f};            // CSS pixels
    glm::vec2 screen{1280.0f, 720.0f}; // the engine's screen, pixels
    float scale = 1.0f;                // CSS pixels per screen pixel

    static ScreenFit of(glm::vec2 canvas, glm::vec2 sceneScreen);
    glm::vec2 toScreen(glm::vec2 canvasPoint) const;
};

} // namespace web
