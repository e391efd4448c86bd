#pragma once
// The flight kit's damage manager on a plane: its hit points. A hit that leaves fewer than 1 calls
// the plane's death hook with the shooter and removes the plane at the end of the frame; a dead
// plane takes no further damage.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class SceneObject;

class FlightDamage final : public LogicComponent {
    FS_COMPONENT(FlightDamage)
  public:
    int hitPoints = 100;

    void describe(FieldVisitor& v) override;

    // `killer` is the plane that fired, or null.
    void applyDamage(int amount, SceneObject* killer);
    // The same with no shooter, for scene bindings and scenarios.
    void Damage(int amount) { applyDamage(amount, nullptr); }
    bool dead() const { return dead_; }

  private:
    bool dead_ = false;
};

} // namespace platform
