#pragma once
// What onHit receives when a collision begins: the other collider and how the two met.

#include <glm/vec3.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

struct Collision {
    Collider* collider = nullptr;       // the other collider (never null in onHit)
    glm::vec3 point{0.0f};              // where they touch, in the world
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; // unit, from the other collider toward this side
    glm::vec3 relativeVelocity{0.0f};   // this side's velocity minus the other's

    Collider& other() const { return *collider; }
    SceneObject& object() const { return collider->object(); } // the other collider's object
};

} // namespace platform
