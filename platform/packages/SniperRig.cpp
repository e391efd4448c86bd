/*
 * Forwards the player's input to the motor and gun handle on the same object, looking them up on
 * each call so that either can be added or removed at any time. Beyond forwarding, it counts shots
 * that really fired and lowers the game's bullet counter for bolt-action ones. The static helpers
 * let code that holds only a scene reach its rigs or its score keeper.
 */
#include "platform/packages/SniperRig.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/SniperScore.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace platform {

void SniperRig::describe(FieldVisitor& v) {
    v.runtime("gunDisplay", gunDisplay_, "The on-screen gun display is on");
    v.runtime("shots", shots_, "Shots fired so far");
}

// A detached rig has no object to search, so it gets null, which callers treat like a missing
// motor.
SniperMotor* SniperRig::motor() const { return attached() ? object().getComponent<SniperMotor>() : nullptr; }

SniperGunHandle* SniperRig::gunHandle() const {
    return attached() ? object().getComponent<SniperGunHandle>() : nullptr;
}

void SniperRig::setAim(float x, float y) {
    if (SniperMotor* m = motor()) m->setAim(x, y);
}

void SniperRig::move(const glm::vec3& direction) {
    if (SniperMotor* m = motor()) m->move(direction);
}

void SniperRig::setJump(bool held) {
    if (SniperMotor* m = motor()) m->setJump(held);
}

bool SniperRig::shoot() {
    SniperGunHandle* handle = gunHandle();
    if (!handle) return false;
    const SniperGunHandle::Shot shot = handle->shoot();
    // A refused shot, such as one during a reload, changes neither count.
    if (!shot.fired) return false;
    ++shots_;
    // The gun's mode comes back with the shot, so this follows the gun that fired. Semi-automatic
    // shots raise shots_ but leave the counter alone, and an unregistered counter is skipped.
    if (shot.mode == FireMode::BoltAction)
        if (int* counter = StaticsRegistry::instance().intVariable(kBulletCounter)) --*counter;
    return true;
}

bool SniperRig::shootAt(const glm::vec3& point) {
    // The view turns even if the gun then refuses to fire. Without a motor the shot goes along the
    // present view.
    if (SniperMotor* m = motor()) m->aimAt(point);
    return shoot();
}

void SniperRig::toggleZoom() {
    if (SniperGunHandle* h = gunHandle()) h->toggleZoom();
}

void SniperRig::stepZoom(int step) {
    if (SniperGunHandle* h = gunHandle()) h->stepZoom(step);
}

void SniperRig::setGunDisplay(bool on) {
    // The flag is kept here even with no gun handle, so gunDisplay() still reports the last
    // request.
    gunDisplay_ = on;
    if (SniperGunHandle* h = gunHandle()) h->setGunDisplay(on);
}

void SniperRig::setGunDisplay(Scene& scene, bool on) {
    for (LogicComponent* c : scene.components())
        if (auto* rig = dynamic_cast<SniperRig*>(c)) rig->setGunDisplay(on);
}

bool SniperRig::addScore(Scene& scene, int points, float distance) {
    SniperScore* keeper = scene.findComponent<SniperScore>();
    // With no keeper the points are dropped, and false tells the caller so.
    if (!keeper) return false;
    keeper->addScore(points, distance);
    return true;
}

SniperRig* SniperRig::find(Scene& scene) { return scene.findComponent<SniperRig>(); }

} // namespace platform

using platform::SniperRig;
// Shooting is exposed through shootOp, which discards the result, and the cast picks the
// one-argument setGunDisplay from its two overloads.
FS_ENGINE_COMPONENT(SniperRig, "The sniper rig's front: look, walk, jump, shoot and zoom for the player's body",
                    platform::op<&SniperRig::shootOp>("shoot", "Fires the current gun if it is ready"),
                    platform::op<&SniperRig::toggleZoom>("toggleZoom", "Puts the scope in or out"),
                    platform::op<&SniperRig::stepZoom>("stepZoom", "Steps the zoom level up (+1) or down (-1)"),
                    platform::op<&SniperRig::setJump>("setJump", "Holds or releases jump"),
                    platform::op<static_cast<void (SniperRig::*)(bool)>(&SniperRig::setGunDisplay)>(
                        "setGunDisplay", "Shows or hides the on-screen gun display"))
