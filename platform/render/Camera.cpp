#include "platform/render/Camera.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

void Camera::describe(FieldVisitor& v) { v.scene("fieldOfView", fieldOfView); }

Camera* Camera::main(Scene& scene) {
    // The tag index answers the usual case, one tagged object with its camera, without a walk.
    if (SceneObject* tagged = scene.findWithTag("MainCamera"))
        if (auto* camera = tagged->getComponent<Camera>(); camera && camera->isActiveAndEnabled()) return camera;
    for (LogicComponent* c : scene.components())
        if (&c->type() == &staticType() && c->isActiveAndEnabled() && c->object().compareTag("MainCamera"))
            return static_cast<Camera*>(c);
    return nullptr;
}

} // namespace platform

using platform::Camera;
FS_ENGINE_COMPONENT(Camera)
