#pragma once
// A camera. Its pose is its object's transform; the main camera is the one tagged "MainCamera".

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class Camera final : public LogicComponent {
    FS_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f; // vertical, degrees

    void describe(FieldVisitor& v) override;

    // The world direction of the view through a screen pixel (origin bottom-left) on a screen of
    // that size: what a finger there points at.
    glm::vec3 screenDirection(glm::vec2 point, glm::vec2 screen) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(Scene& scene);
};

} // namespace platform
