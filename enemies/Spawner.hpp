#pragma once
// The frame-counted spawner, on its marker: every timeSpawnMax frames (10 when not above 0), while
// fewer than enemyCount objects carry the template's tag, drops a copy from 20 units above a random
// point of a square of half side radiun around it, and gives the copy a random width of 5 to 19.
// Nothing in the game sets its numbers, so the scene may: they start at zero (no template, no
// spawning), as they would unset.

#include "enemies/TemplateCount.hpp"
#include "platform/Platform.hpp"

namespace game {

class Spawner : public platform::LogicComponent {
    FS_COMPONENT(Spawner)
  public:
    const platform::Prefab* Objectman = nullptr;
    float timeSpawn = 0.0f; // frames counted since the last spawn
    int timeSpawnMax = 0;
    float enemyCount = 0.0f;
    int radiun = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

  private:
    TemplateCount copies_;
};

} // namespace game
