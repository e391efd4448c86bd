#include "aircombat/GameManager.hpp"

#include "aircombat/GameUI.hpp"

namespace game {

void GameManager::describe(platform::FieldVisitor& v) {
    v.runtime("Score", Score);
    v.runtime("Killed", Killed);
}

void GameManager::onBegin() {
    Score = 0;
    Killed = 0;
}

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
FS_REGISTER_COMPONENT(GameManager, op<&GameManager::AddScore>("AddScore"),
                      op<static_cast<void (GameManager::*)()>(&GameManager::GameOver)>("GameOver"))
