#pragma once
// What the bot sets out to play.

namespace bot {

enum class PlayMode { Missions, FreeBattle, AirCombat, FreePlay };

struct BotPlan {
    PlayMode mode = PlayMode::Missions;
    int group = 1;       // 1-4
    int firstLevel = 0;  // 1-10; 0: the highest level the level screen shows open
    int lastLevel = 10;  // 1-10
    int environment = 0; // which environment button of the mode screen it picks, 0-3
};

} // namespace bot
