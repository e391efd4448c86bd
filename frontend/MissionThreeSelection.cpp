/*
 * Registers the group 3 screen on top of the shared MissionLevelScreen operations.
 */
#include "frontend/MissionThreeSelection.hpp"

using game::MissionLevelScreen;
using game::MissionThreeSelection;
FS_REGISTER_DERIVED_COMPONENT(MissionThreeSelection, MissionLevelScreen, "Level screen of mission group 3")
