#pragma once
// `fieldstrike playtest`: every level of a group played once per seed and skill by the bot, in
// parallel worker processes, written as JSON lines and drawn as an HTML report for level
// designers. `playtest merge` joins results run apart; `playtest compare` sets two side by side.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "PlaytestBatch.hpp"

// `args` are the words after `playtest`; `worker` is the binary the attempts run in. Exit
// status: 0 after the batch, whatever became of its attempts; 1 when the game cannot start or a
// result cannot be written; 2 on a wrong command line (nothing is run then).
int runPlaytest(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes,
                const WorkerCommand& worker, std::ostream& out, std::ostream& err, bool terminal);
