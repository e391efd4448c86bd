/*
 * Turns a plane's death into score or game over. An enemy's hook looks for a PlayerManager on the
 * killer, adds the points to the scene's GameManager and then reports the kill to the
 * ObjectiveHandler. The player's hook switches the HUD to its death state whoever the killer was,
 * null included.
 */
#include "aircombat/FlightOnDead.hpp"

#include "aircombat/GameManager.hpp"
#include "aircombat/PlayerManager.hpp"
#include "levelplay/ObjectiveHandler.hpp"

namespace game {

void FlightOnDead::OnDead(platform::SceneObject*) {}

void EnemyDead::describe(platform::FieldVisitor& v) {
    v.scene("ScoreAdd", ScoreAdd, "Points the player gets for shooting this plane down");
}

void EnemyDead::OnDead(platform::SceneObject* killer) {
    // Only the player's plane scores: a plane downed by anything else counts for nothing.
    if (!killer || !killer->getComponent<PlayerManager>()) return;
    // The score comes first: without a GameManager the hook stops here and the objectives are not
    // told either, while a missing ObjectiveHandler leaves the score already added.
    GameManager* manager = scene().findComponent<GameManager>();
    if (!manager) {
        log("EnemyDead: the scene has no GameManager to score the kill");
        return;
    }
    manager->AddScore(ScoreAdd);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get())
        objectives->EnemyKilled();
    else
        log("EnemyDead: the scene has no ObjectiveHandler to report the kill to");
}

void PlayerDead::OnDead(platform::SceneObject* killer) {
    GameManager::GameOver(scene());
    FlightOnDead::OnDead(killer);
}

} // namespace game

using game::EnemyDead;
using game::FlightOnDead;
using game::PlayerDead;
FS_REGISTER_COMPONENT(FlightOnDead,
                      "The death hook a flight-kit plane calls when it is shot down; this base does nothing")
FS_REGISTER_COMPONENT(EnemyDead, "An enemy plane's death hook: scores the kill when the player's plane fired the shot")
FS_REGISTER_COMPONENT(PlayerDead, "The player plane's death hook: ends the game on the HUD")
