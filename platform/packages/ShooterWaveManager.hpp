#pragma once
// Shooter framework stand-in: the waves of wave survival. It counts the NPCs killed in the current
// wave against the NPCs the wave spawns; ShooterFramework::startWave begins the next wave, which
// its framework spawners fill. The optional text shows the count.

#include <string>
#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class ShooterNpcSpawner;
class UIText;

class ShooterWaveManager : public LogicComponent {
    FS_COMPONENT(ShooterWaveManager)
  public:
    int waveNumber = 1;
    int killedNpcs = 0;
    int npcsToSpawn = 5;
    int npcsPerWave = 2;     // how many more each wave brings
    float waveDelay = 10.0f; // game-time seconds between a wave's end and the next one
    std::vector<Ref<ShooterNpcSpawner>> spawners;
    Ref<UIText> waveText; // may be absent

    void describe(FieldVisitor& v) override;
    void onTick() override;

    // The next wave: its number, a fresh count, its NPCs shared out among the spawners.
    void beginNextWave();

  private:
    int shownWave_ = -1;
    int shownKilled_ = -1;
    int shownToSpawn_ = -1;
};

} // namespace platform
