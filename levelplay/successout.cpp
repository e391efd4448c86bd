/*
 * Each entry by an object tagged "Player" calls EnemyKilled on the current ObjectiveHandler; no
 * visit is remembered here, so coming back calls it again.
 */
#include "levelplay/successout.hpp"

#include "levelplay/ObjectiveHandler.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void successout::onZoneEntered(platform::Collider& other) {
    const std::string& name = other.object().name();
    log(name);
    if (!other.object().compareTag("Player")) return;
    log(name);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get())
        objectives->EnemyKilled();
    else
        log("successout: the level scene has no ObjectiveHandler");
}

} // namespace game

using game::successout;
FS_REGISTER_COMPONENT(successout, "The goal zone: reaching it counts as a kill of the current objective")
