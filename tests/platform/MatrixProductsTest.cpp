// The inlined matrix products give glm's floats bit for bit (the view and the bot's replays rely
// on it): awkward values, zeros of both signs and the w = 0 of a direction included.

#include <cstring>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/MatrixProducts.hpp"

namespace {

template <class T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

TEST(MatrixProductsTest, SumLikeGlmToTheBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-1000.0f, 1000.0f);
    const float awkward[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -3e7f, 0.1f, 1.0f / 3.0f};
    const auto value = [&](int k) { return k % 3 == 0 ? awkward[random() % 8] : spread(random) / (1 + k % 7); };
    for (int round = 0; round < 2000; ++round) {
        glm::mat4 a, b;
        glm::vec4 v;
        glm::vec3 t;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                a[c][r] = value(round + c * 4 + r);
                b[c][r] = value(round + c * 5 + r);
            }
        for (int i = 0; i < 4; ++i) v[i] = value(round + i);
        if (round % 2) v.w = 0.0f;
        for (int i = 0; i < 3; ++i) t[i] = value(round * 3 + i);
        ASSERT_TRUE(sameBits(platform::product(a, v), a * v)) << "round " << round;
        ASSERT_TRUE(sameBits(platform::product(a, b), a * b)) << "round " << round;
        ASSERT_TRUE(sameBits(platform::translated(a, t), glm::translate(a, t))) << "round " << round;
    }
}

} // namespace
