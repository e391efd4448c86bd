#pragma once
// Floats written as the shortest decimal that reads back as the same float: 0.1f is "0.1", not
// "0.10000000149011612". std::to_chars does it where the standard library has it for floats; the
// web build's libc++ (emscripten 3.1.6) has not, and there printf's fewest digits that read back
// the same are laid out the way std::to_chars lays them out.

#include <cstddef>
#include <string_view>

namespace platform {

struct DecimalText {
    char text[48];
    std::size_t size = 0;
    std::string_view view() const { return {text, size}; }
};

DecimalText shortestDecimal(float value);
// The same through printf, on every build, so it can be held against std::to_chars.
DecimalText shortestDecimalByPrintf(float value);
// That decimal read as a double: 0.1f gives 0.1, the value the person who wrote it meant.
double decimalValue(float value);

} // namespace platform
