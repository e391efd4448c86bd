#pragma once
// SDL's key codes as the engine's key names ("LeftArrow", "A", "Space", "LeftControl", "Escape").

#include <string_view>

#include <SDL.h>

namespace window {

// "" for a key the game has no name for.
std::string_view keyName(SDL_Keycode key);

} // namespace window
