#include "platform/packages/SniperRig.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

void SniperRig::describe(FieldVisitor& v) { v.runtime("gunDisplay", gunDisplay_); }

void SniperRig::setGunDisplay(Scene& scene, bool on) {
    for (LogicComponent* c : scene.components())
        if (auto* rig = dynamic_cast<SniperRig*>(c)) rig->setGunDisplay(on);
}

} // namespace platform

using platform::SniperRig;
FS_ENGINE_COMPONENT(SniperRig)
