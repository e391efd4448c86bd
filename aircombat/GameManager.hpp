#pragma once
// The air-combat score keeper: points and enemy planes downed by the player. GameOver switches
// the scene's HUD to its death state.

#include "platform/Platform.hpp"

namespace game {

class GameManager : public platform::LogicComponent {
    FS_COMPONENT(GameManager)
  public:
    int Score = 0;
    int Killed = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;

    void AddScore(int score);
    void GameOver() { GameOver(scene()); }
    // Acts on the scene's GameUI alone, so it works in a scene without a GameManager.
    static void GameOver(platform::Scene& scene);
};

} // namespace game
