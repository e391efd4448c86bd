/*
 * Maps an SDL key code to the name the engine's input uses. Letters and digits are looked up by
 * their distance from the first of the run, the rest go through a switch. The returned views point
 * at string literals, so they stay valid for the whole run.
 */
#include "window/sdl/SdlKeys.hpp"

namespace window {

std::string_view keyName(SDL_Keycode key) {
    static constexpr std::string_view letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                  "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    // SDL gives these keys their ASCII codes, which run without gaps: SDLK_c minus SDLK_a is 2,
    // the entry "C".
    if (key >= SDLK_a && key <= SDLK_z) return letters[key - SDLK_a];
    if (key >= SDLK_0 && key <= SDLK_9) return digits[key - SDLK_0];
    switch (key) {
    case SDLK_LEFT:
        return "LeftArrow";
    case SDLK_RIGHT:
        return "RightArrow";
    case SDLK_UP:
        return "UpArrow";
    case SDLK_DOWN:
        return "DownArrow";
    case SDLK_SPACE:
        return "Space";
    case SDLK_LCTRL:
        return "LeftControl";
    case SDLK_RCTRL:
        return "RightControl";
    case SDLK_LSHIFT:
        return "LeftShift";
    case SDLK_RSHIFT:
        return "RightShift";
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
    case SDLK_AC_BACK:
        return "Escape";
    case SDLK_RETURN:
        return "Return";
    case SDLK_TAB:
        return "Tab";
    default:
        return {};
    }
}

} // namespace window
