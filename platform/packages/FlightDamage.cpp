#include "platform/packages/FlightDamage.hpp"

#include "platform/Engine.hpp"
#include "platform/packages/FlightDeathHook.hpp"

namespace platform {

void FlightDamage::describe(FieldVisitor& v) {
    v.scene("hitPoints", hitPoints);
    v.runtime("dead", dead_);
}

void FlightDamage::applyDamage(int amount, SceneObject* killer) {
    if (dead_) return;
    hitPoints -= amount;
    if (hitPoints >= 1) return;
    dead_ = true;
    if (auto* hook = object().getComponent<FlightDeathHook>()) hook->OnDead(killer);
    engine().destroy(&object());
}

} // namespace platform

using platform::FlightDamage;
FS_ENGINE_COMPONENT(FlightDamage, platform::op<&FlightDamage::Damage>("Damage"))
