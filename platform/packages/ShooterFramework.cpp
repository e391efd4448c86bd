/*
 * A thin front for the shooter components: most calls pass straight to the player or NPC they are
 * given. Player look-up goes from the tagged main camera to its controller and on to the object
 * that controller names, giving null at the first missing link.
 */
#include "platform/packages/ShooterFramework.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/ShooterCameraControl.hpp"
#include "platform/packages/ShooterNpc.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/ShooterWaveManager.hpp"

namespace platform {

SceneObject* ShooterFramework::findPlayerObject(const Scene& scene) {
    SceneObject* camera = scene.findWithTag("MainCamera");
    auto* control = camera ? camera->getComponent<ShooterCameraControl>() : nullptr;
    return control ? control->playerObj.get() : nullptr;
}

ShooterPlayer* ShooterFramework::findPlayer(const Scene& scene) {
    SceneObject* player = findPlayerObject(scene);
    return player ? player->getComponent<ShooterPlayer>() : nullptr;
}

void ShooterFramework::restartMap(ShooterPlayer& player) { player.RestartMap(); }
void ShooterFramework::giveAllWeaponsAndAmmo(ShooterPlayer& player) { player.GiveAllWeaponsAndAmmo(); }
void ShooterFramework::toggleFreeAimZooming(ShooterPlayer& player) { player.ToggleFreeAimZooming(); }
void ShooterFramework::changeHunger(ShooterPlayer& player, float amount) { player.changeHunger(amount); }
void ShooterFramework::changeThirst(ShooterPlayer& player, float amount) { player.changeThirst(amount); }

void ShooterFramework::spawnNpc(ShooterNpc& npc) { npc.start(); }

void ShooterFramework::goToPosition(ShooterNpc& npc, const glm::vec3& position, bool run) {
    npc.goToPosition(position, run);
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait.
StepRoutine ShooterFramework::startWave(Ref<ShooterWaveManager> waveManager) {
    if (!waveManager) co_return;
    int wave = waveManager->waveNumber;
    co_await waitSeconds(waveManager->waveDelay);
    // The manager may have gone during the wait, so the reference is read again. A wave number
    // that changed meanwhile means another wave has begun, and this routine ends without starting
    // one more.
    ShooterWaveManager* manager = waveManager.get();
    if (!manager || manager->waveNumber != wave) co_return;
    manager->beginNextWave();
}

} // namespace platform
