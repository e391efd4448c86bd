#include "frontend/NumberText.hpp"

#include <charconv>

namespace game {

std::string numberText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "?";
    return std::string(buffer, end);
}

} // namespace game
