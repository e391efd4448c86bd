#pragma once
// `fieldstrike check [DIR]`: loads and validates every scene of a build list and reports each
// error.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `check`. DIR (default: `defaultScenes`, the bundled scenes) holds build.json; a path to
// a build list file works too. Prints every error, then "N scenes checked, N errors". Exit status:
// 0 when all is well, 1 on errors, 2 on a wrong command line.
int runCheck(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
             std::ostream& err);
