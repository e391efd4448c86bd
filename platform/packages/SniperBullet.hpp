#pragma once
// One shot of the sniper rig, as the things it hits see it: what it carries and where it came from.

#include <glm/vec3.hpp>

namespace platform {

struct SniperBullet {
    int damage = 0;
    int pushForce = 0;
    glm::vec3 origin{0.0f};                // where it was fired from (the rig's camera)
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit, along its flight

    glm::vec3 forward() const { return direction; }
};

} // namespace platform
