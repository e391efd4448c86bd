/*
 * Entering and leaving both end in `follow`, so `fireset` takes the state of the last event by a
 * "Player" object; no count of those inside is kept.
 */
#include "levelplay/triggerattack.hpp"

#include "platform/physics/Collider.hpp"

namespace game {

void triggerattack::onZoneEntered(platform::Collider& other) { follow(other, true); }
void triggerattack::onZoneExited(platform::Collider& other) { follow(other, false); }

void triggerattack::follow(platform::Collider& other, bool inside) {
    log(other.object().name());
    if (!other.object().compareTag("Player")) return;
    log(other.object().name());
    fireset->setActive(inside);
}

} // namespace game

using game::triggerattack;
FS_REGISTER_COMPONENT(triggerattack, "A zone that switches an attack on while the player is inside")
