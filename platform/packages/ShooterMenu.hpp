#pragma once
// Shooter framework stand-in: what the framework knows of a game's pause menu. The game's menu
// component derives from it; the player's menu input enables and disables it.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class ShooterMenu : public LogicComponent {
  public:
    // The menu input opens this menu only while true.
    bool useMainMenu = true;
};

} // namespace platform
