/*
 * Runs one ray-cast weapon: its rate of fire, its magazine and the damage of its shots. fire()
 * refuses while the cooldown or a reload is running, and otherwise spends a round and hits the
 * first object along the ray that isn't part of the shooter. onTick counts both timers down in
 * game time and refills the magazine when the reload ends, so a launcher that isn't ticked never
 * becomes ready again.
 */
#include "platform/packages/FlightLauncher.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {
// True for the root itself as well as for anything below it; false for null.
bool within(const SceneObject* object, const SceneObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

// Colliders may sit on child parts, so the search climbs from the struck object and takes the
// nearest FlightDamage, or null if there is none.
FlightDamage* damageOf(SceneObject* object) {
    for (; object; object = object->parent())
        if (auto* d = object->getComponent<FlightDamage>()) return d;
    return nullptr;
}
} // namespace

void FlightLauncher::describe(FieldVisitor& v) {
    v.scene("ammo", ammo, "Rounds left in the magazine");
    v.scene("magazine", magazine, "Rounds a reload gives");
    v.scene("unlimited", unlimited, "Never runs out");
    v.scene("reloadTime", reloadTime, "Game seconds a reload takes");
    v.runtime("reloadProgress", reloadProgress, "Reload left, falling from 1 to 0");
    v.scene("damage", damage, "Hit points a shot takes off");
    v.scene("range", range, "How far a shot reaches");
    v.scene("fireInterval", fireInterval, "Game seconds between shots");
    v.runtime("shots", shots, "Shots fired so far");
}

void FlightLauncher::onTick() {
    const float dt = clock().deltaTime();
    if (cooldown_ > 0.0f) cooldown_ -= dt;
    if (reloadProgress <= 0.0f) return;
    // Progress is a fraction, not seconds: with a reloadTime of 2 and ticks of 0.5 s, each takes
    // off 0.25 and the fourth refills. A reloadTime of 0 finishes in one tick.
    reloadProgress -= reloadTime > 0.0f ? dt / reloadTime : 1.0f;
    if (reloadProgress > 0.0f) return;
    reloadProgress = 0.0f;
    ammo = magazine;
}

bool FlightLauncher::fire(SceneObject& shooter) {
    if (cooldown_ > 0.0f || reloadProgress > 0.0f) return false;
    // Reached when the magazine is empty with no reload running, as when a scene sets ammo to 0.
    // The attempt starts the reload but fires nothing.
    if (!unlimited && ammo < 1) {
        reloadProgress = 1.0f;
        return false;
    }
    ++shots;
    // Set afresh, not added to, so shots fall on whole ticks: 0.1 s with ticks of 0.04 s gives a
    // shot every third tick.
    cooldown_ = fireInterval;
    // The unlimited test comes first, so ammo stays untouched then. Going from 1 to 0 starts the
    // reload at once, without waiting for another pull of the trigger.
    if (!unlimited && --ammo < 1) reloadProgress = 1.0f;
    const SceneObject& self = object();
    // The loop stops at the first hit outside the shooter, so it depends on the hits coming
    // nearest first.
    for (const RaycastHit& hit : engine().physics().raycastAll(scene(), self.position(), self.forward(), range)) {
        SceneObject* struck = &hit.collider->object();
        if (within(struck, shooter)) continue;
        // The first thing in the way stops the shot, a plane or not.
        if (FlightDamage* d = damageOf(struck)) d->applyDamage(damage, &shooter);
        break;
    }
    return true;
}

} // namespace platform

using platform::FlightLauncher;
FS_ENGINE_COMPONENT(FlightLauncher, "One weapon of a flight-kit plane, firing ray-cast shots")
