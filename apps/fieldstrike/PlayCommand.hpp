#pragma once
// `fieldstrike play`: starts the game at build index 0 and runs it headless. Until the bot that
// plays it exists, it runs a few seconds and says what happened.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `play`; `defaultScenes` is the bundled scenes folder. Exit status: 0
// after a run, 1 when the game cannot start (no scenes, a scene that does not load), 2 on a wrong
// command line.
int runPlay(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
            std::ostream& err);
