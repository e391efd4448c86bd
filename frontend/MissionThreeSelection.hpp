#pragma once
// The level screen of mission group 3 (build index 4).

#include "frontend/MissionLevelScreen.hpp"

namespace game {

class MissionThreeSelection : public MissionLevelScreen {
    FS_COMPONENT(MissionThreeSelection)
  public:
    MissionThreeSelection() : MissionLevelScreen(kMissionGroups[2]) {}
};

} // namespace game
