/*
 * Builds the world-to-clip matrix once for a camera and screen, then takes single points through
 * it to pixels. `project` needs the screen size given to `of`, because the aspect ratio is already
 * in the matrix.
 */
#include "view/ViewCamera.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MatrixProducts.hpp"

namespace view {

ViewCamera ViewCamera::of(platform::Scene& scene, glm::vec2 screen) {
    ViewCamera v;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (const platform::Camera* camera = platform::Camera::main(scene)) {
        v.camera = camera;
        v.eye = camera->object().position();
        rotation = camera->object().rotation();
        v.fieldOfView = camera->fieldOfView;
    }
    // The scene's world is left-handed (+z ahead, +x right, +y up); GL looks down -z, so the
    // camera's own z is turned around after the inverse pose.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.eye) * glm::mat4_cast(rotation);
    v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    // A screen without height gets a square aspect instead of a division by zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    // The perspective degenerates at 0 and 180 degrees; `v.fieldOfView` itself stays unclamped.
    const float fov = glm::clamp(v.fieldOfView, 1.0f, 179.0f);
    v.projection = glm::perspective(glm::radians(fov), aspect, kNear, kFar);
    v.viewProjection = v.projection * v.view;
    return v;
}

std::optional<glm::vec2> ViewCamera::project(const glm::vec3& world, glm::vec2 screen) const {
    const glm::vec4 clip = platform::product(viewProjection, glm::vec4(world, 1.0f));
    // Tested before the divide: w is the distance ahead of the eye, and a negative one would
    // mirror the point onto the screen.
    if (clip.w <= kNear * 0.5f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (ndc.z < -1.0f || ndc.z > 1.0f) return std::nullopt;
    // On a 1280-wide screen, ndc.x 0.5 gives 960. Points off the sides still get a position,
    // outside the screen.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y);
}

} // namespace view
