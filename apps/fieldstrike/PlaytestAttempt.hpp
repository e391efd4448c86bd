#pragma once
// One level attempt of a playtest, the seam between the playtest and the bot: a fresh save in a
// folder of its own with the level unlocked, the game from its main menu, the bot through the
// menus and the level screen to the level as `play` takes it, one attempt played, and the
// record of it. The bot plays from the screen; what the record says about where the player
// walked and shot and where the enemies fell is watched from the scene by this harness, which
// is tooling and not a player.

#include <cstdint>
#include <filesystem>
#include <string>

#include "PlaytestRecord.hpp"
#include "bot/BotPlan.hpp"

struct AttemptSetup {
    std::filesystem::path scenes; // the folder with build.json
    bot::PlayMode mode = bot::PlayMode::Missions;
    int group = 1;
    int level = 1;
    std::uint32_t seed = 0;
    std::string skill = "average";
    // Where the attempt's save folder is made: the batch's own folder, so that the saves of
    // workers that were killed go with it. Empty: /dev/shm or the system's temporary folder.
    std::filesystem::path folder;
    // Past this much of the run's clock (menus included) the attempt is "timed out": a bot that
    // neither wins nor loses. The longest bundled countdown is eight minutes.
    double maxRunSeconds = 30.0 * 60.0;
};

// Plays it. A game that cannot start is reported through `error` (and a "stuck" record).
PlaytestRecord playAttempt(const AttemptSetup& setup, std::string& error);

// The reason of a loss as the report counts it, from the bot's cause: its first part ("time up"
// of "time up, gave up: nothing in sight").
std::string lossReason(const std::string& cause);

// The mode as the command line and the results file name it ("free-battle").
const char* modeOption(bot::PlayMode mode);
