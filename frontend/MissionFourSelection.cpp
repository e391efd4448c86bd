/*
 * Registers the group 4 screen on top of the shared MissionLevelScreen operations.
 */
#include "frontend/MissionFourSelection.hpp"

using game::MissionFourSelection;
using game::MissionLevelScreen;
FS_REGISTER_DERIVED_COMPONENT(MissionFourSelection, MissionLevelScreen, "Level screen of mission group 4")
