#pragma once
// A screen rectangle in pixels: x and y are its lowest corner in whichever frame the caller uses
// (bottom-left for the retained UI and touches, top-left for the immediate GUI).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Scene data writes rectangles as [x, y, width, height].
    static Rect of(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // Edges count as inside, so a zero-sized rectangle still catches a point on it.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
