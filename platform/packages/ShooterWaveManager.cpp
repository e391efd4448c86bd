/*
 * Holds the wave counters and turns them into label text and spawn orders. The counters are public
 * fields, and the tick compares them with the values it last showed, so whoever changes one need
 * not refresh the label. Starting a wave moves the numbers on first and then splits the enlarged
 * total among the usable spawners.
 */
#include "platform/packages/ShooterWaveManager.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"
#include "platform/ui/UIText.hpp"

namespace platform {

void ShooterWaveManager::describe(FieldVisitor& v) {
    v.runtime("waveNumber", waveNumber, "Current wave, from 1");
    v.runtime("killedNpcs", killedNpcs, "NPCs killed in this wave");
    v.scene("npcsToSpawn", npcsToSpawn, "NPCs this wave spawns");
    v.scene("npcsPerWave", npcsPerWave, "NPCs added to each new wave");
    v.scene("waveDelay", waveDelay, "Game seconds between waves");
    v.scene("spawners", spawners, "Spawners that fill each wave");
    v.scene("waveText", waveText, "Label of the wave count");
}

void ShooterWaveManager::onTick() {
    UIText* text = waveText.get();
    if (!text) return;
    // Only a changed count makes a new text.
    if (waveNumber == shownWave_ && killedNpcs == shownKilled_ && npcsToSpawn == shownToSpawn_) return;
    // These start at -1, so the first tick with a label writes it. Without a label they stay
    // untouched, and one assigned later is filled at once.
    shownWave_ = waveNumber;
    shownKilled_ = killedNpcs;
    shownToSpawn_ = npcsToSpawn;
    text->text =
        "Wave " + std::to_string(waveNumber) + "  " + std::to_string(killedNpcs) + "/" + std::to_string(npcsToSpawn);
}

void ShooterWaveManager::beginNextWave() {
    ++waveNumber;
    killedNpcs = 0;
    npcsToSpawn += npcsPerWave;
    log("Wave " + std::to_string(waveNumber));
    std::vector<ShooterNpcSpawner*> live;
    for (const auto& s : spawners)
        if (ShooterNpcSpawner* p = s.get(); p && p->isActiveAndEnabled()) live.push_back(p);
    // The counters have moved on by now even if nobody can spawn; leaving here also keeps zero out
    // of the division below.
    if (live.empty()) return;
    int n = static_cast<int>(live.size());
    // The first spawners take the remainder: 7 NPCs over 3 spawners become 3, 2 and 2.
    for (int i = 0; i < n; ++i) live[i]->spawnWave(npcsToSpawn / n + (i < npcsToSpawn % n ? 1 : 0));
}

} // namespace platform

using platform::ShooterWaveManager;
FS_ENGINE_COMPONENT(ShooterWaveManager, "The waves of wave survival: kills against the wave's size")
