#include "frontend/MissionThreeSelection.hpp"

using game::MissionThreeSelection;
using game::MissionLevelScreen;
FS_REGISTER_DERIVED_COMPONENT(MissionThreeSelection, MissionLevelScreen)
