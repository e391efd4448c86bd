/*
 * Fills a wave with NPCs placed round the spawner and reports their deaths to the wave manager.
 * spawnWave() copies random templates, passes on the spawner's own settings and starts each copy,
 * with a reference back to itself. That reference is how a dying NPC reaches npcDied(), which
 * counts the kill and, once the wave's number is met, starts the routine for the next wave.
 */
#include "platform/packages/ShooterNpcSpawner.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/packages/ShooterFramework.hpp"
#include "platform/packages/ShooterNpc.hpp"
#include "platform/packages/ShooterWaveManager.hpp"
#include "platform/packages/ShooterWaypointGroup.hpp"
#include "platform/services/Random.hpp"

namespace platform {

void ShooterNpcSpawner::describe(FieldVisitor& v) {
    v.scene("waveManager", waveManager, "Wave manager it reports deaths to");
    v.scene("npcPrefabs", npcPrefabs, "Templates to spawn, one chosen at random");
    v.scene("waypointGroup", waypointGroup, "Patrol route of the spawned NPCs");
    v.scene("firstWaypoint", firstWaypoint, "Waypoint they start from, numbered from 1");
    v.scene("huntPlayer", huntPlayer, "Send the spawned NPCs after the player");
    v.scene("spread", spread, "Radius around the spawner they appear in");
    v.runtime("npcs", npcs, "NPCs it spawned that are alive");
}

void ShooterNpcSpawner::npcDied(ShooterNpc& npc) {
    // Clears references that have expired as well as the NPC that died.
    std::erase_if(npcs, [&](const Ref<ShooterNpc>& r) { return !r || r.get() == &npc; });
    ShooterWaveManager* wave = waveManager.get();
    // With no active wave manager the death is taken off the list but not counted.
    if (!wave || !wave->isActiveAndEnabled()) return;
    ++wave->killedNpcs;
    // Each death at or past the quota starts a routine: with 10 to spawn, the tenth does and an
    // eleventh would too. This spawner owns the routine, so it ends if the spawner goes.
    if (wave->killedNpcs >= wave->npcsToSpawn) startRoutine(ShooterFramework::startWave(waveManager));
}

void ShooterNpcSpawner::spawnWave(int count) {
    if (npcPrefabs.empty()) return;
    constexpr float kTurn = 6.2831853f;
    for (int i = 0; i < count; ++i) {
        const Prefab* prefab =
            npcPrefabs[static_cast<std::size_t>(random().range(0, static_cast<int>(npcPrefabs.size())))];
        if (!prefab) continue;
        // Places are spread evenly on a circle of radius spread, along world axes: a count of 4
        // gives +z, +x, -z and -x. A skipped template leaves its place empty.
        float angle = kTurn * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        glm::vec3 at = object().position() + spread * glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
        SceneObject* copy = engine().instantiate(*prefab, at, object().rotation());
        ShooterNpc* npc = copy ? copy->getComponent<ShooterNpc>() : nullptr;
        if (!npc) continue;
        // The fields must be filled in before spawnNpc, because starting the NPC reads them to
        // choose its patrol.
        npc->npcSpawner = refTo(this);
        npc->huntPlayer = huntPlayer;
        npc->spawned = true;
        npc->waypointGroup = waypointGroup;
        npc->firstWaypoint = firstWaypoint;
        npcs.push_back(refTo(npc));
        ShooterFramework::spawnNpc(*npc);
    }
}

} // namespace platform

using platform::ShooterNpcSpawner;
FS_ENGINE_COMPONENT(ShooterNpcSpawner, "The shooter framework's spawner: fills waves and hears of deaths")
