#pragma once
// `fieldstrike play`: starts the game at build index 0 and lets the bot play it through a
// player's inputs, printing a line per scene and per level, then a summary.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `play`; `defaultScenes` is the bundled scenes folder. Exit status: 0
// after a run, whatever became of its levels; 1 when the game cannot start (no scenes, a scene
// that does not load, a mode the bot cannot play) or the bot got stuck; 2 on a wrong command line.
int runPlay(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
            std::ostream& err);
