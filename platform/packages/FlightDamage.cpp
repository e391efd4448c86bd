/*
 * Takes hits off a plane's hit points and turns the first that leaves fewer than 1 into a single
 * death: flag, hook, then removal.
 */
#include "platform/packages/FlightDamage.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/FlightDeathHook.hpp"

namespace platform {

void FlightDamage::describe(FieldVisitor& v) {
    v.scene("hitPoints", hitPoints, "Hit points left");
    v.runtime("dead", dead_, "The plane has been shot down");
}

void FlightDamage::applyDamage(int amount, SceneObject* killer) {
    if (dead_) return;
    hitPoints -= amount;
    if (hitPoints >= 1) return;
    // Set before the hook runs, so damage dealt from inside OnDead returns early instead of
    // calling it again.
    dead_ = true;
    if (auto* hook = object().getComponent<FlightDeathHook>()) hook->OnDead(killer);
    engine().destroy(&object());
}

} // namespace platform

using platform::FlightDamage;
FS_ENGINE_COMPONENT(FlightDamage, "A flight-kit plane's hit points; calls the death hook when they run out",
                    platform::op<&FlightDamage::Damage>("Damage", "Takes this many hit points off"))
