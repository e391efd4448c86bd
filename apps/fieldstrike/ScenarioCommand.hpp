#pragma once
// `fieldstrike scenario [-v] [-j N] FILE|DIR ...`: runs scenario files and prints one line for
// each, then "N passed, N failed"; -v also traces each step, scene change and diagnostic line.
// -j N runs up to N scenarios at once, each in a process of its own (the game's statics are the
// process's), and prints exactly what one job prints, in the same order.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `scenario`. A folder stands for every *.scenario.json below it, in
// name order. `defaultBuildList` is what "scenes": "default" means. Exit status: 0 when all passed,
// 1 when any failed, 2 when a file cannot be read or is not a valid scenario, or on a wrong
// command line.
int runScenarios(const std::vector<std::string>& args, const std::filesystem::path& defaultBuildList, std::ostream& out,
                 std::ostream& err);
