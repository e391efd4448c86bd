/*
 * Keeps one scene's points and kill count, both zeroed on begin, and ends the fight by setting the
 * HUD's Mode to 1.
 */
#include "aircombat/GameManager.hpp"

#include "aircombat/GameUI.hpp"

namespace game {

void GameManager::describe(platform::FieldVisitor& v) {
    v.runtime("Score", Score, "Points scored so far");
    v.runtime("Killed", Killed, "Enemy planes the player has shot down");
}

void GameManager::onBegin() {
    Score = 0;
    Killed = 0;
}

// A call counts one kill whatever the points, even 0.
void GameManager::AddScore(int score) {
    Score += score;
    ++Killed;
}

void GameManager::GameOver(platform::Scene& scene) {
    if (GameUI* ui = scene.findComponent<GameUI>()) ui->Mode = 1;
}

} // namespace game

using game::GameManager;
using platform::op;
// The cast selects the GameOver overload that takes no scene.
FS_REGISTER_COMPONENT(
    GameManager, "The air-combat score: points and enemy planes the player has shot down",
    op<&GameManager::AddScore>("AddScore", "Adds these points to the score and counts one kill"),
    op<static_cast<void (GameManager::*)()>(&GameManager::GameOver)>("GameOver", "Switches the HUD to its death state"))
