#include "aircombat/Plane_AI.hpp"

using game::Plane_AI;
using game::Plane_Player;
FS_REGISTER_COMPONENT(Plane_AI)
FS_REGISTER_COMPONENT(Plane_Player)
