#pragma once
// Shooter framework stand-in: the framework's own spawner. NPCs that name it as their spawner
// report their death here, which advances the wave manager; a new wave asks it for more NPCs.

#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class ShooterNpc;
class ShooterWaveManager;
class ShooterWaypointGroup;

class ShooterNpcSpawner : public LogicComponent {
    FS_COMPONENT(ShooterNpcSpawner)
  public:
    Ref<ShooterWaveManager> waveManager; // may be absent
    std::vector<const Prefab*> npcPrefabs;
    Ref<ShooterWaypointGroup> waypointGroup; // may be absent
    int firstWaypoint = 1;
    bool huntPlayer = true;
    float spread = 2.0f;               // metres around the spawner that a wave's NPCs stand apart
    std::vector<Ref<ShooterNpc>> npcs; // its living NPCs

    void describe(FieldVisitor& v) override;

    // A dead NPC: one more killed in the wave; the last one starts the next wave.
    void npcDied(ShooterNpc& npc);
    // `count` NPCs from the templates, around the spawner.
    void spawnWave(int count);
};

} // namespace platform
