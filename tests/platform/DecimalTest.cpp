// The shortest-decimal writer the web build uses in place of std::to_chars for floats must write
// exactly what std::to_chars writes.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/Decimal.hpp"

namespace {

// The reference text. to_chars called without a format or precision writes the shortest text that
// reads back as the same float, so a match proves both shortness and round trip.
std::string toChars(float value) {
    char text[64];
    // to_chars adds no closing NUL, so the end pointer it returns is what gives the string its
    // length.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

TEST(Decimal, PrintfWriterMatchesToChars) {
    // The list covers both zeros, the sizes where plain and exponent notation trade places, the
    // largest float, the smallest normal one (1.17549435e-38) and the smallest subnormal (1e-45).
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           0.3f,
                           1.0f,
                           -2.5f,
                           100000.0f,
                           123456.0f,
                           1e7f,
                           1e10f,
                           1.5e10f,
                           1e-5f,
                           1e-4f,
                           0.001f,
                           3.14159f,
                           -1e-7f,
                           16777216.0f,
                           1e38f,
                           3.4028235e38f,
                           1.17549435e-38f,
                           1e-45f,
                           0.2f,
                           180.0f,
                           59.99f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float f : cases) EXPECT_EQ(platform::shortestDecimalByPrintf(f).view(), toChars(f)) << f;

    // Every kind of float: random bit patterns, NaNs left out.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The fixed seed gives the same patterns on each run, so a failure can be repeated.
        const std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN is the one value unequal to itself.
        if (f != f) continue;
        ASSERT_EQ(platform::shortestDecimalByPrintf(f).view(), toChars(f)) << "bits " << bits;
    }
}

TEST(Decimal, ValueIsTheDecimalAPersonWrote) {
    // Widened directly, 0.1f is 0.10000000149..., so this exact comparison holds only when the
    // value goes through its shortest decimal.
    EXPECT_EQ(platform::decimalValue(0.1f), 0.1);
    EXPECT_EQ(platform::decimalValue(59.99f), 59.99);
    EXPECT_EQ(platform::decimalValue(-3.0f), -3.0);
}

} // namespace
