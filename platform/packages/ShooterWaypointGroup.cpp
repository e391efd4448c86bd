/*
 * Reads the route from the object's children on each call, so reordering them changes the route at
 * once.
 */
#include "platform/packages/ShooterWaypointGroup.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace platform {

int ShooterWaypointGroup::count() const { return static_cast<int>(object().childCount()); }

glm::vec3 ShooterWaypointGroup::waypoint(int number) const {
    if (count() == 0) return object().position();
    // With 4 children, number 9 is held to 4 and reads child index 3.
    int n = std::clamp(number, 1, count());
    return object().child(static_cast<std::size_t>(n - 1))->position();
}

// An empty group gives 1 for number 0.
int ShooterWaypointGroup::next(int number) const { return number >= count() ? 1 : std::max(number + 1, 1); }

} // namespace platform

using platform::ShooterWaypointGroup;
FS_ENGINE_COMPONENT(ShooterWaypointGroup, "A patrol route: its children are the waypoints, in order")
