#pragma once
// The level screen of mission group 2 (build index 3).

#include "frontend/MissionLevelScreen.hpp"

namespace game {

class MissionTwoSelection : public MissionLevelScreen {
    FS_COMPONENT(MissionTwoSelection)
  public:
    MissionTwoSelection() : MissionLevelScreen(kMissionGroups[1]) {}
};

} // namespace game
