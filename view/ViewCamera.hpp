#pragma once
// How the 3D world is seen: the scene's main camera (its pose and field of view, the rig's zoom
// included, since the rig narrows the camera's own field of view), or a plain camera at the
// origin looking along +z for a scene without one. Also projects world points to the screen, so
// the window can say where an object is drawn.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Scene;
class Camera;
} // namespace platform

namespace view {

struct ViewCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    float fieldOfView = 60.0f;
    const platform::Camera* camera = nullptr; // null: the plain camera

    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 3000.0f;

    // For a screen of `screen` pixels (its aspect ratio).
    static ViewCamera of(platform::Scene& scene, glm::vec2 screen);

    // Where `world` is drawn, in screen pixels with the origin bottom-left, or nothing when it
    // lies behind the eye or outside the depth range.
    std::optional<glm::vec2> project(const glm::vec3& world, glm::vec2 screen) const;
};

} // namespace view
