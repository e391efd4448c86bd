/*
 * Formats a float as decimal text, copied out of a temporary.
 */
#include "frontend/NumberText.hpp"

#include "platform/data/Decimal.hpp"

namespace game {

std::string numberText(float value) { return std::string(platform::shortestDecimal(value).view()); }

} // namespace game
