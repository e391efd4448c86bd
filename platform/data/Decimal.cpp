/*
 * Writes a float as its shortest round-trip decimal, and turns that text into a double.
 * shortestDecimal tries std::to_chars and falls back to the printf route, which searches for the
 * fewest digits, splits them into mantissa and exponent, and picks the shorter of two layouts.
 */
#include "platform/data/Decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

void append(DecimalText& out, std::string_view s) {
    // Text that would not fit is cut, keeping one byte for the terminator.
    const std::size_t n = std::min(s.size(), sizeof out.text - 1 - out.size);
    std::memcpy(out.text + out.size, s.data(), n);
    out.size += n;
    out.text[out.size] = '\0';
}

} // namespace

DecimalText shortestDecimalByPrintf(float value) {
    DecimalText out;
    if (std::isnan(value)) {
        append(out, std::signbit(value) ? "-nan" : "nan");
        return out;
    }
    if (std::isinf(value)) {
        append(out, value < 0 ? "-inf" : "inf");
        return out;
    }
    // The fewest significant digits that read back as this float (9 always do).
    char sci[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        // The precision counts digits after the point, hence digits - 1. For 0.1f the first try,
        // 1e-01, already reads back the same, so one digit is enough.
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // Needed when the loop runs out at 9 digits, a length it has not printed itself.
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    // sci: [-]d[.ddd]e(+|-)XX
    std::string_view s(sci);
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t e = s.find('e');
    std::string mantissa;
    for (char c : s.substr(0, e))
        if (c != '.') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    const int n = static_cast<int>(mantissa.size());

    // The exponent places the point: 123.5 has mantissa 1235 and exponent 2, so three digits go
    // before it; 0.05 has mantissa 5 and exponent -2, so one zero goes between the point and the
    // 5.
    std::string fixed;
    if (mantissa == "0")
        fixed = "0";
    else if (exponent >= n - 1) {
        // A whole number is written in full, as std::to_chars does: 90282311680, not 90282310000.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else if (exponent >= 0)
        fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<std::size_t>(exponent + 1));
    else
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;

    std::string scientific = mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    if (negative) append(out, "-");
    // A tie goes to the plain form: 10000 is kept over 1e+04, while 100000 becomes 1e+05.
    append(out, fixed.size() <= scientific.size() ? fixed : scientific);
    return out;
}

DecimalText shortestDecimal(float value) {
#if defined(__cpp_lib_to_chars)
    DecimalText out;
    const auto written = std::to_chars(out.text, out.text + sizeof out.text - 1, value);
    if (written.ec != std::errc()) return shortestDecimalByPrintf(value);
    out.size = static_cast<std::size_t>(written.ptr - out.text);
    // std::to_chars writes no terminator, and strtod in decimalValue needs one.
    out.text[out.size] = '\0';
    return out;
#else
    return shortestDecimalByPrintf(value);
#endif
}

double decimalValue(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    const DecimalText t = shortestDecimal(value);
    return std::strtod(t.text, nullptr);
}

} // namespace platform
