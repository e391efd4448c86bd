#pragma once
// Brings the shooter framework's NPCs into play: up to NpcsToSpawn of them, the first at once and
// then one every spawnDelay game-time seconds, each a copy of a random template from NPCs at the
// spawner's place, set up on the spawner's waypoint route and, when hunting, sent to the player.

#include <vector>

#include "platform/Platform.hpp"
#include "platform/packages/ShooterNpc.hpp"
#include "platform/packages/ShooterWaveManager.hpp"
#include "platform/packages/ShooterWaypointGroup.hpp"

namespace game {

class NPCSpawner1 : public platform::LogicComponent {
    FS_COMPONENT(NPCSpawner1)
  public:
    static platform::Ref<NPCSpawner1> instance; // kept for the scenes; nothing sets it

    platform::Ref<platform::ShooterWaveManager> WaveManager; // may be absent
    const platform::Prefab* NPCPrefab = nullptr;             // the template of the current spawn
    float spawnDelay = 30.0f;
    float spawnTime = -1024.0f; // game time of the last spawn
    platform::Ref<platform::SceneObject> NPCInstance;
    std::vector<platform::Ref<platform::ShooterNpc>> Npcs; // spawned and not unregistered
    float timeLeft = 0.0f;
    platform::Ref<platform::ShooterWaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    platform::Ref<platform::ShooterNpc> AIcomponent;
    bool huntPlayer = false;
    int NpcsToSpawn = 5;
    int spawnedNpcAmt = 0;
    bool pauseSpawning = false;
    std::vector<const platform::Prefab*> NPCs;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onActivated() override {}
    void onTick() override;

    void Spawn(const platform::Prefab* NpcPrefab);
    // A dead NPC leaves the list and counts as killed in the current wave.
    void UnregisterSpawnedNPC(platform::ShooterNpc* NpcAI);
};

} // namespace game
