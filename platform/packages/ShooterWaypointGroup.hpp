#pragma once
// Shooter framework stand-in: a patrol route. The waypoints are the children of its object, in
// order, numbered from 1.

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class ShooterWaypointGroup : public LogicComponent {
    FS_COMPONENT(ShooterWaypointGroup)
  public:
    int count() const;
    // World position of waypoint `number`, held within 1..count(); the group's own position when
    // it has no waypoints.
    glm::vec3 waypoint(int number) const;
    // The number after `number`, back to 1 after the last.
    int next(int number) const;
};

} // namespace platform
