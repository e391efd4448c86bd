// Euler angles in the order Z, then X, then Y: the rotation they make, and the angles read back.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/EulerZXY.hpp"

namespace {

using platform::fromEulerZXY;
using platform::toEulerZXY;

// The angle between two rotations, in degrees.
float apart(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

TEST(EulerZXY, TheRotationTurnsAboutZThenXThenY) {
    // +Z stays about Z, goes to -Y about X, stays about Y; +X goes to +Y, then +Z, then +X.
    const glm::quat q = fromEulerZXY({90, 90, 90});
    EXPECT_NEAR(glm::length(q * glm::vec3(0, 0, 1) - glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(q * glm::vec3(1, 0, 0) - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    const glm::quat byAxes = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
    EXPECT_LT(apart(fromEulerZXY({20, 30, 10}), byAxes), 1e-3f);
}

TEST(EulerZXY, AnglesComeBackAsTheyWentIn) {
    const glm::vec3 cases[] = {
        {0, 0, 0},     {20, 30, 10},     {-45, 170, -120}, {89, -179, 179},
        {-89, 45, 90}, {10, -90, -0.5f}, {60, 0, 0},       {0, 0, 135},
    };
    for (const glm::vec3& c : cases) {
        const glm::vec3 back = toEulerZXY(fromEulerZXY(c));
        EXPECT_NEAR(back.x, c.x, 1e-3f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(back.y, c.y, 1e-3f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(back.z, c.z, 1e-3f) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(EulerZXY, StraightUpOrDownTheSameRotationComesBack) {
    for (const glm::vec3& c : {glm::vec3(90, 40, 15), glm::vec3(-90, -100, 30), glm::vec3(90, 0, 0)}) {
        const glm::vec3 back = toEulerZXY(fromEulerZXY(c));
        EXPECT_NEAR(std::abs(back.x), 90.0f, 1e-2f);
        EXPECT_LT(apart(fromEulerZXY(back), fromEulerZXY(c)), 1e-2f) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(EulerZXY, TheEnginesOrderReadsTheSameRotationOtherwise) {
    // Why the order matters: turned about two axes, the X, Y, Z angles are not these.
    const glm::quat q = fromEulerZXY({20, 30, 10});
    const glm::vec3 xyz = glm::degrees(glm::eulerAngles(q));
    EXPECT_GT(glm::length(xyz - glm::vec3(20, 30, 10)), 1.0f);
}

} // namespace
