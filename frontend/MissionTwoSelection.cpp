/*
 * Registers the group 2 screen on top of the shared MissionLevelScreen operations.
 */
#include "frontend/MissionTwoSelection.hpp"

using game::MissionLevelScreen;
using game::MissionTwoSelection;
FS_REGISTER_DERIVED_COMPONENT(MissionTwoSelection, MissionLevelScreen, "Level screen of mission group 2")
