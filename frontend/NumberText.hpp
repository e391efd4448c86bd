#pragma once
// Numbers as the game's diagnostic lines print them: the shortest text that reads back as the
// same value ("0", "0.3", "2").

#include <string>

namespace game {

std::string numberText(float value);

} // namespace game
