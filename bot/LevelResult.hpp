#pragma once
// One level as the bot played it, from what the screen showed: the result panel, the enemy
// counter, the countdown and the shots it took.

#include <string>

namespace bot {

struct LevelResult {
    int group = 1;   // 1-4; 0 for free battle
    int level = 1;   // 1-10 within the group
    int attempt = 1; // 2 for the retry of a lost level
    bool won = false;
    std::string cause;      // why it was lost: "time up", "failed", "gave up"
    int kills = 0;          // drops of the enemy counter
    int score = 0;          // the score keeper's points, when the scene shows them
    int shots = 0;          // shots the gun fired
    int hits = 0;           // shots that struck an enemy
    double timeLimit = 0.0; // seconds, read off the countdown when play began
    double timeUsed = 0.0;  // seconds of the countdown used up
    double startedAt = 0.0; // unscaled run time at the play press
    double endedAt = 0.0;   // unscaled run time when the result showed

    // "1-3": group and level as the transcript names them; "free battle", "free play".
    std::string name() const {
        if (group == 0) return "free battle";
        if (group < 0) return "free play";
        return std::to_string(group) + "-" + std::to_string(level);
    }
    double accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0.0; }
};

} // namespace bot
