#pragma once
// The process's one pseudo-random generator. The engine seeds it; the game never does.

#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(std::uint32_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    std::uint32_t currentSeed() const { return seed_; }
    // A whole number in [a, b); a itself when a >= b.
    int range(int a, int b);
    // A float in [a, b]; a when a >= b.
    float range(float a, float b);
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // std::mt19937's generator with its state in 32-bit words: the very same numbers, but
    // libstdc++'s std::mt19937 keeps 64-bit words and takes about twice as long a draw.
    using Generator = std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                                   0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

  private:
    Generator gen_;
    std::uint32_t seed_;
};

} // namespace platform
