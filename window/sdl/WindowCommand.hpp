#pragma once
// `fieldstrike window`: the game in a desktop window, in real time at 60 frames a second, played
// by a person (mouse, keyboard, fingers) or, with --bot, watched while the bot plays it. The same
// engine, scenes and save file as `play`.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Exit status: 0 when the window was closed or the game quit; 1 when the game or the window
// cannot start, or the save or a screenshot cannot be written; 2 on a wrong command line.
int runWindow(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
              std::ostream& err);
