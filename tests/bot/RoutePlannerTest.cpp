// The bot's way to a goal on foot: straight to one about level with it, by a walkable ramp to one
// that stands high, and straight on when no ramp fits (too steep, or not reaching the goal).

#include "bot/RoutePlanner.hpp"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/Platform.hpp"

using namespace platform;

namespace {

class RoutePlannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto s = std::make_unique<Scene>(engine, "Test", -1);
        scene = s.get();
        engine.setScene(std::move(s));
    }
    // A ramp 8 wide and 80 long, its low end near z = 50, climbing toward +z by `degrees`, its
    // top surface through y = 10 at its middle, like the one up to level 8's ridge.
    void ramp(float degrees, bool trigger = false) {
        auto o = std::make_shared<SceneObject>("Ramp");
        const float a = glm::radians(degrees);
        o->setLocalPosition({30.0f, 10.0f - 0.5f * std::cos(a), 90.0f});
        o->setLocalRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
        o->setLocalScale({8.0f, 1.0f, 80.0f});
        o->addComponent<BoxCollider>()->isTrigger = trigger;
        scene->addRoot(o);
    }

    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(RoutePlannerTest, GoesUpARampToAGoalThatStandsHighAndStraightOtherwise) {
    const glm::vec3 from{0, 0, 0};
    ramp(15.0f);
    // About level: straight there, ramp or not.
    EXPECT_EQ(bot::RoutePlanner::plan(*scene, from, {0, 1, 130}).size(), 1u);

    const glm::vec3 goal{0, 20.35f, 130};
    const auto route = bot::RoutePlanner::plan(*scene, from, goal);
    ASSERT_EQ(route.size(), 3u);
    // A few steps before the foot on the slope's line, then just past the top edge, then the goal.
    const float run = 40.0f * std::cos(glm::radians(15.0f));
    EXPECT_NEAR(route[0].x, 30.0f, 1e-3f);
    EXPECT_NEAR(route[0].z, 90.0f - run - 4.0f, 0.2f);
    EXPECT_NEAR(route[1].x, 30.0f, 1e-3f);
    EXPECT_NEAR(route[1].z, 90.0f + run + 2.0f, 0.2f);
    EXPECT_NEAR(route[1].y, goal.y, 0.1f);
    EXPECT_EQ(route[2], goal);
    // The ramp does not reach a goal far higher still.
    EXPECT_EQ(bot::RoutePlanner::plan(*scene, from, {0, 40, 130}).size(), 1u);
}

TEST_F(RoutePlannerTest, NoRouteByAWallATriggerOrAFlatBox) {
    for (auto [degrees, trigger] : {std::pair{60.0f, false}, {15.0f, true}, {0.0f, false}}) {
        SetUp();
        ramp(degrees, trigger);
        const float top = 10.0f + 40.0f * std::sin(glm::radians(degrees));
        EXPECT_EQ(bot::RoutePlanner::plan(*scene, {0, 0, 0}, {0, top, 130}).size(), 1u) << degrees << " " << trigger;
    }
}

} // namespace
