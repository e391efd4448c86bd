#pragma once
// A zone that switches an attack on while the player is inside it.

#include "platform/Platform.hpp"

namespace game {

class triggerattack : public platform::LogicComponent {
    FS_COMPONENT(triggerattack)
  public:
    platform::Ref<platform::SceneObject> fireset; // the enemies or effects that attack

    void describe(platform::FieldVisitor& v) override { v.required("fireset", fireset, "The attack to switch on"); }
    void onZoneEntered(platform::Collider& other) override;
    void onZoneExited(platform::Collider& other) override;

  private:
    void follow(platform::Collider& other, bool inside);
};

} // namespace game
