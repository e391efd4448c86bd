#pragma once
// What the bot sets out to play.

#include <string>

namespace bot {

enum class PlayMode { Missions, FreeBattle, AirCombat, FreePlay };

struct BotPlan {
    PlayMode mode = PlayMode::Missions;
    int group = 1;                 // 1-4
    int firstLevel = 1;            // 1-10
    int lastLevel = 10;            // 1-10, not below firstLevel
    int environment = 0;           // which environment button of the mode screen it picks, 0-3
    std::string skill = "average"; // how good a player it is: "novice", "average" or "expert"
};

} // namespace bot
