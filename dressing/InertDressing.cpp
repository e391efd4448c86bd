/*
 * Registers four component classes that add no fields, overrides or operations, so that scenes
 * which carry them find a class under each name.
 */
#include "dressing/InertDressing.hpp"

using game::Cube_Totator;
using game::naav;
using game::PlayerController1;
using game::TerrainRand;
FS_REGISTER_COMPONENT(Cube_Totator, "Cube spinner that was never wired up; does nothing at run time")
FS_REGISTER_COMPONENT(naav, "Navigation marker; does nothing at run time")
FS_REGISTER_COMPONENT(PlayerController1, "Old player controller; does nothing at run time")
FS_REGISTER_COMPONENT(TerrainRand, "Terrain randomiser; does nothing at run time")
