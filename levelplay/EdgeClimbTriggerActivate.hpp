#pragma once
// A zone that arms another trigger (left disabled in the scene) on the first contact of anything.

#include "platform/Platform.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace game {

class EdgeClimbTriggerActivate : public platform::LogicComponent {
    FS_COMPONENT(EdgeClimbTriggerActivate)
  public:
    platform::Ref<platform::BoxCollider> triggerToActivate;

    void describe(platform::FieldVisitor& v) override {
        v.required("triggerToActivate", triggerToActivate, "The trigger to switch on");
    }
    void onZoneEntered(platform::Collider& other) override;
};

} // namespace game
