#include "dressing/InertDressing.hpp"

using game::Cube_Totator;
using game::naav;
using game::PlayerController1;
using game::TerrainRand;
FS_REGISTER_COMPONENT(Cube_Totator)
FS_REGISTER_COMPONENT(naav)
FS_REGISTER_COMPONENT(PlayerController1)
FS_REGISTER_COMPONENT(TerrainRand)
