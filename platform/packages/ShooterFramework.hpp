#pragma once
// Shooter framework stand-in: the package's calls, as the game makes them. The state lives in its
// components: ShooterPlayer, ShooterCameraControl, ShooterNpc, ShooterWaypointGroup,
// ShooterWaveManager, ShooterNpcSpawner and the ShooterMenu a game's menu derives from.

#include <glm/vec3.hpp>

#include "platform/core/Ref.hpp"
#include "platform/time/StepRoutine.hpp"

namespace platform {

class Scene;
class SceneObject;
class ShooterPlayer;
class ShooterNpc;
class ShooterWaveManager;

struct ShooterFramework {
    // The object that the main camera's controller names, and its player; null when absent.
    static SceneObject* findPlayerObject(const Scene& scene);
    static ShooterPlayer* findPlayer(const Scene& scene);

    static void restartMap(ShooterPlayer& player);
    static void giveAllWeaponsAndAmmo(ShooterPlayer& player);
    static void toggleFreeAimZooming(ShooterPlayer& player);
    // Adds to a meter, kept within 0 and its maximum.
    static void changeHunger(ShooterPlayer& player, float amount);
    static void changeThirst(ShooterPlayer& player, float amount);

    // Starts an NPC from its set-up fields.
    static void spawnNpc(ShooterNpc& npc);
    static void goToPosition(ShooterNpc& npc, const glm::vec3& position, bool run);

    // Waits the wave manager's delay, then begins its next wave. Whoever runs it owns it: it ends
    // with its owner. Of two started for one wave, only the first to finish begins the next one.
    static StepRoutine startWave(Ref<ShooterWaveManager> waveManager);
};

} // namespace platform
