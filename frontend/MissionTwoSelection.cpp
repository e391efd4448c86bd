#include "frontend/MissionTwoSelection.hpp"

using game::MissionTwoSelection;
using game::MissionLevelScreen;
FS_REGISTER_DERIVED_COMPONENT(MissionTwoSelection, MissionLevelScreen)
