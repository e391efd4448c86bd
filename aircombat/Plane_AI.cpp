/*
 * Registers two empty marker components, so that objects can carry them.
 */
#include "aircombat/Plane_AI.hpp"

using game::Plane_AI;
using game::Plane_Player;
FS_REGISTER_COMPONENT(Plane_AI, "Marks an enemy plane; does nothing itself")
FS_REGISTER_COMPONENT(Plane_Player, "Marks the player's plane; does nothing itself")
