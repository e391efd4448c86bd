#pragma once
// One level as the bot played it, from what the screen showed: the result panel, the enemy
// counter, the countdown and the shots it took.

#include <string>

namespace bot {

struct LevelResult {
    // Not a mission group: the modes that have no levels.
    static constexpr int kFreeBattle = 0, kFreePlay = -1, kAirCombat = -2;

    int group = 1;   // 1-4, or one of the modes above
    int level = 1;   // 1-10 within the group
    int attempt = 1; // 2 for the retry of a lost level
    bool won = false;
    std::string cause;      // why it was lost: "time up", "failed", "gave up"
    int kills = 0;          // drops of the enemy counter
    int score = 0;          // the score keeper's points, when the scene shows them
    int shots = 0;          // shots the gun fired
    int hits = 0;           // shots that struck an enemy
    double timeLimit = 0.0; // seconds, read off the countdown when play began; 0 without one
    double timeUsed = 0.0;  // seconds of the countdown used up
    double startedAt = 0.0; // unscaled run time at the play press
    double endedAt = 0.0;   // unscaled run time when the result showed

    // "1-3": group and level as the transcript names them; "free battle", "free play", "air combat".
    std::string name() const {
        if (group == kFreeBattle) return "free battle";
        if (group == kFreePlay) return "free play";
        if (group == kAirCombat) return "air combat";
        return std::to_string(group) + "-" + std::to_string(level);
    }
    double accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0.0; }
};

} // namespace bot
