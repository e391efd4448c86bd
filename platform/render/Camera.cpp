/*
 * Turns a screen point into a world direction from the object's axes and the field of view, and
 * finds a scene's main camera by tag. Neither keeps a result between calls.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Scene.hpp"

namespace platform {

void Camera::describe(FieldVisitor& v) { v.scene("fieldOfView", fieldOfView, "Vertical field of view, in degrees"); }

glm::vec3 Camera::screenDirection(glm::vec2 point, glm::vec2 screen) const {
    const SceneObject& eye = object();
    // Without this, an empty screen would divide by zero in the aspect ratio and in ndc.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return eye.forward();
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * screen.x / screen.y;
    // Maps pixels to -1..1 on each axis: (960, 360) on a 1280 by 720 screen gives (0.5, 0),
    // halfway from the centre to the right edge.
    const glm::vec2 ndc = point / screen * 2.0f - 1.0f;
    return glm::normalize(eye.forward() + eye.right() * (ndc.x * halfWidth) + eye.up() * (ndc.y * halfHeight));
}

Camera* Camera::main(Scene& scene) {
    // The tag index answers the usual case, one tagged object with its camera, without a walk.
    if (SceneObject* tagged = scene.findWithTag("MainCamera"))
        if (auto* camera = tagged->getComponent<Camera>(); camera && camera->isActiveAndEnabled()) return camera;
    // Needed when several objects share the tag and the one found first has no usable camera. The
    // exact type test is what makes the static_cast valid.
    for (LogicComponent* c : scene.components())
        if (&c->type() == &staticType() && c->isActiveAndEnabled() && c->object().compareTag("MainCamera"))
            return static_cast<Camera*>(c);
    return nullptr;
}

} // namespace platform

using platform::Camera;
FS_ENGINE_COMPONENT(Camera, "A camera; the one tagged MainCamera is the main one")
