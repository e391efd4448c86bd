#pragma once
// Dressing components that scenes carry but that do nothing at run time: a cube spinner that
// was never wired up, a navigation marker, an old player controller and a terrain randomiser.

#include "platform/Platform.hpp"

namespace game {

class Cube_Totator : public platform::LogicComponent {
    FS_COMPONENT(Cube_Totator)
};

class naav : public platform::LogicComponent {
    FS_COMPONENT(naav)
};

class PlayerController1 : public platform::LogicComponent {
    FS_COMPONENT(PlayerController1)
};

class TerrainRand : public platform::LogicComponent {
    FS_COMPONENT(TerrainRand)
};

} // namespace game
