#pragma once
// The level screen of mission group 4 (build index 5).

#include "frontend/MissionLevelScreen.hpp"

namespace game {

class MissionFourSelection : public MissionLevelScreen {
    FS_COMPONENT(MissionFourSelection)
  public:
    MissionFourSelection() : MissionLevelScreen(kMissionGroups[3]) {}
};

} // namespace game
