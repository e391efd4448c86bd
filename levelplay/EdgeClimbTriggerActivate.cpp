/*
 * Enables the referenced trigger whenever any collider enters this zone; a later entry simply
 * enables it again.
 */
#include "levelplay/EdgeClimbTriggerActivate.hpp"

namespace game {

void EdgeClimbTriggerActivate::onZoneEntered(platform::Collider&) { triggerToActivate->setEnabled(true); }

} // namespace game

using game::EdgeClimbTriggerActivate;
FS_REGISTER_COMPONENT(EdgeClimbTriggerActivate, "A zone that arms another trigger on first contact")
