/*
 * Takes the flight control and the indicator from its own object on creation, then at begin passes
 * the indicator's cockpit cameras to the scene's flight view.
 */
#include "aircombat/PlayerManager.hpp"

#include "platform/packages/FlightView.hpp"

namespace game {

void PlayerManager::describe(platform::FieldVisitor& v) {
    v.runtime("PlayerControl", PlayerControl, "The plane's flight control");
    v.runtime("Indicate", Indicate, "The plane's indicator with its cockpit cameras");
}

void PlayerManager::onCreated() {
    Indicate = platform::refTo(object().getComponent<platform::FlightIndicator>());
    PlayerControl = platform::refTo(object().getComponent<platform::FlightPlayerControl>());
}

// Relies on onCreated having filled Indicate. Without a view or an indicator it logs and adds
// nothing; empty camera references are skipped.
void PlayerManager::onBegin() {
    auto* view = scene().findComponent<platform::FlightView>();
    if (!view || !Indicate) {
        log("PlayerManager: the scene has no flight view, or the plane no indicator, to add the cockpit cameras to");
        return;
    }
    for (const auto& camera : Indicate->cockpitCameras)
        if (camera) view->addCamera(camera->object());
}

} // namespace game

using game::PlayerManager;
FS_REGISTER_COMPONENT(PlayerManager, "On the player's plane: hands its cockpit cameras to the flight view")
