/*
 * Removes objects tagged Asteroid as they enter the zone; anything else that enters only has its
 * name logged.
 */
#include "levelplay/safezone.hpp"

#include "platform/physics/Collider.hpp"

namespace game {

void safezone::onZoneEntered(platform::Collider& other) {
    platform::SceneObject& asteroid = other.object();
    log(asteroid.name());
    if (!asteroid.compareTag("Asteroid")) return;
    log(asteroid.name());
    asteroid.setActive(false);
    engine().destroy(&asteroid);
    log(asteroid.name());
}

} // namespace game

using game::safezone;
FS_REGISTER_COMPONENT(safezone, "A zone that clears the asteroids drifting into it")
