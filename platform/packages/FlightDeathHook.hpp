#pragma once
// What the flight kit calls when one of its planes is shot down: the game puts a component derived
// from this on a plane to hear of its death. The kit calls the hook on the plane's own object,
// then removes the plane.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class SceneObject;

class FlightDeathHook : public LogicComponent {
  public:
    // `killer`: the plane whose shot brought the hit points below 1; null when no plane fired it.
    virtual void OnDead(SceneObject* killer) = 0;
};

} // namespace platform
