#include "platform/services/Random.hpp"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace {

// Recorded runs and scenario transcripts depend on every draw: Random must give what
// std::mt19937 with the standard distributions gives, for any seed, range and mix of calls.
TEST(RandomTest, DrawsWhatStdMt19937AndItsDistributionsDraw) {
    for (std::uint32_t seed : {1u, 7u, 12345u, 4294967295u}) {
        platform::Random random(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 20000; ++i) {
            // Narrow and wide ranges, negative bounds, and the full span of int.
            const int a = i % 3 == 0 ? -50 : (i % 3 == 1 ? 5 : -2147483647 - 1);
            const int b = i % 3 == 0 ? 50 : (i % 3 == 1 ? 5 + 1 + i : 2147483647);
            const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
            std::uniform_int_distribution<std::uint64_t> whole(0, width - 1);
            ASSERT_EQ(random.range(a, b), static_cast<int>(a + static_cast<std::int64_t>(whole(reference))))
                << "seed " << seed << ", draw " << i;
            std::uniform_real_distribution<float> real(-1.0f, 2.5f);
            ASSERT_EQ(random.range(-1.0f, 2.5f), real(reference)) << "seed " << seed << ", draw " << i;
        }
        random.seed(seed);
        reference.seed(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        EXPECT_EQ(random.value(), unit(reference)) << "seed() starts the sequence again";
    }
}

} // namespace
