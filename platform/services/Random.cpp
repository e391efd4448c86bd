#include "platform/services/Random.hpp"

namespace platform {

int Random::range(int a, int b) {
    if (a >= b) return a;
    // Width in 64 bits: [INT_MIN, INT_MAX) does not fit an int.
    auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    std::uniform_int_distribution<std::uint64_t> dist(0, width - 1);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(dist(gen_)));
}

float Random::range(float a, float b) {
    if (!(a < b)) return a;
    std::uniform_real_distribution<float> dist(a, b);
    return dist(gen_);
}

} // namespace platform
