#pragma once
// On the player's plane: registers the plane's cockpit cameras with the flight view. Its presence
// marks the player's plane for the enemies' death hooks.

#include "platform/Platform.hpp"
#include "platform/packages/FlightIndicator.hpp"
#include "platform/packages/FlightPlayerControl.hpp"

namespace game {

class PlayerManager : public platform::LogicComponent {
    FS_COMPONENT(PlayerManager)
  public:
    platform::Ref<platform::FlightPlayerControl> PlayerControl;
    platform::Ref<platform::FlightIndicator> Indicate;

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
};

} // namespace game
