/*
 * Keeps one gun's firing state: its rounds, the times that gate the next shot, and its zoom level.
 * A caller asks ready() and, on true, calls spend(), which takes the round and records the times
 * that later ready() calls hold against the clock. No timer runs for a reload: ready() itself
 * refills the magazine, so ammo() stays at 0 until the first ready() call after the reload time.
 */
#include "platform/packages/SniperGun.hpp"

#include <algorithm>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

void SniperGun::describe(FieldVisitor& v) {
    v.scene("mode", mode, "How it cycles: bolt action or semi-automatic");
    v.scene("fireInterval", fireInterval, "Game seconds between shots");
    v.scene("magazine", magazine, "Rounds a reload gives");
    v.scene("reloadTime", reloadTime, "Game seconds a reload takes");
    v.scene("damage", damage, "Damage a bullet does");
    v.scene("pushForce", pushForce, "Push a bullet gives a rigid body it stops at");
    v.scene("range", range, "How far a bullet flies");
    v.scene("penetration", penetration, "How many receivers a bullet goes through");
    v.scene("zoomLevels", zoomLevels, "Field of view of each scope zoom level");
    v.scene("fireSound", fireSound, "Report of a shot (unset: the scene's \"gunfire\" clip, if listed)");
    v.runtime("ammo", ammo_, "Rounds left in the magazine");
    v.runtime("shots", shots_, "Shots fired so far");
    v.runtime("zoomLevel", zoomLevel_, "Current scope zoom level");
}

void SniperGun::onCreated() {
    ammo_ = magazine;
    if (!fireSound) fireSound = scene().asset<AudioClip>("gunfire");
}

double SniperGun::now() const { return attached() ? clock().time() : 0.0; }

bool SniperGun::ready() {
    if (!isActiveAndEnabled()) return false;
    if (ammo_ <= 0) {
        if (!clock().reached(reloadedAt_)) return false;
        ammo_ = magazine;
    }
    // The first shot never waits for the interval, as lastShot_ starts at -1e300. The ammo test is
    // repeated for a magazine size of 0, where the refill above still leaves nothing to fire.
    return ammo_ > 0 && clock().reached(lastShot_ + GameClock::widen(fireInterval));
}

void SniperGun::spend() {
    const double t = now();
    lastShot_ = t;
    ++shots_;
    // With reloadTime 2, a last round fired at time 10 sets reloadedAt_ to 12.
    if (--ammo_ <= 0) reloadedAt_ = t + GameClock::widen(reloadTime);
    soundReport();
}

void SniperGun::soundReport() {
    if (!fireSound || !attached()) return;
    auto* source = object().getComponent<AudioSource>();
    if (!source) {
        source = object().addComponent<AudioSource>();
        source->spatialBlend = 0.0f; // the player's own gun, at the ear
    }
    source->playOneShot(fireSound);
}

// Only the sign of step counts: +3 at level 0 moves to level 1. With no zoom levels last is -1 and
// the level stays 0.
void SniperGun::stepZoom(int step) {
    const int last = static_cast<int>(zoomLevels.size()) - 1;
    if (step > 0 && zoomLevel_ < last) ++zoomLevel_;
    if (step < 0 && zoomLevel_ > 0) --zoomLevel_;
}

float SniperGun::zoomFieldOfView() const {
    if (zoomLevels.empty()) return 0.0f;
    return zoomLevels[static_cast<std::size_t>(std::clamp(zoomLevel_, 0, static_cast<int>(zoomLevels.size()) - 1))];
}

} // namespace platform

using platform::SniperGun;
FS_ENGINE_COMPONENT(SniperGun, "One gun of the sniper rig: fire rate, magazine, bullets and scope zoom")
