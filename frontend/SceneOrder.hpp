#pragma once
// The build order the front end and the level flow rely on, and the scenes loaded by name.

#include <string_view>

namespace game {

struct SceneOrder {
    static constexpr int kMainMenu = 0;
    static constexpr int kModeSelection = 1;
    static constexpr int kMissionOne = 2; // groups 2-4 follow at 3, 4, 5
    static constexpr std::string_view kMainMenuName = "Mainmenu";
    static constexpr std::string_view kLevelScene = "GamePlay";
};

} // namespace game
