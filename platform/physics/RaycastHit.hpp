#pragma once
// One hit of a ray cast. The collider pointer stays valid until the end of the frame.

#include <glm/vec3.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; // of the surface that was hit, unit
    float distance = 0.0f;              // from the ray's origin
    Collider* collider = nullptr;       // a terrain is a collider too: never null

    SceneObject& object() const { return collider->object(); }
};

} // namespace platform
