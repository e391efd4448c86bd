// An enemy unit's wandering, tick by tick, against the same draws made from a generator seeded
// alike: plans of 100 to 499 ticks, running or standing, turning, falling until grounded.

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "enemies/Enemy.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/physics/Terrain.hpp"
#include "tests/platform/CoreTestSupport.hpp"

namespace {

using game::Enemy;

struct Plan {
    glm::vec3 target;
    int ticks;
    int state;
};

// The draws of one plan, in the unit's order: x, z, ticks, state.
Plan draw(platform::Random& r) {
    const int x = r.range(-200, 200);
    const int z = r.range(-200, 200);
    const int ticks = r.range(100, 500);
    const int state = r.range(0, 2);
    return {{static_cast<float>(x), 0.0f, static_cast<float>(z)}, ticks, state};
}

// The first seed whose first plan has that state.
std::uint32_t seedFor(int state) {
    for (std::uint32_t s = 1;; ++s) {
        platform::Random r(s);
        if (draw(r).state == state) return s;
    }
}

class EnemyTest : public coretest::CoreTest {
  protected:
    Enemy* unit(glm::vec3 at) {
        auto* ground = object("Ground");
        ground->addComponent<platform::Terrain>();
        auto* u = object("Unit");
        u->setLocalPosition(at);
        auto* cc = u->addComponent<platform::CharacterController>();
        cc->center = {0.0f, 1.0f, 0.0f};
        auto* anim = u->addComponent<platform::Animation>();
        anim->clips = {"Run", "Idle"};
        anim->playAutomatically = false;
        anim->loop = true;
        return u->addComponent<Enemy>();
    }
    static float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(EnemyTest, PlansLastTheirTicksAndRunningUnitsHeadForTheTarget) {
    const std::uint32_t seed = seedFor(0);
    engine.random().seed(seed);
    platform::Random reference(seed);
    Enemy* e = unit({0.0f, 0.0f, 0.0f});
    goLive();
    step(); // onBegin, then the first tick plans at once
    const Plan first = draw(reference);
    EXPECT_EQ(e->targetPosition.x, first.target.x);
    EXPECT_EQ(e->targetPosition.z, first.target.z);
    EXPECT_EQ(e->timethink, first.ticks);
    EXPECT_EQ(e->state, 0);
    auto* anim = e->object().getComponent<platform::Animation>();
    EXPECT_TRUE(anim->isPlaying("Run"));

    const glm::vec3 start = e->object().position();
    step(first.ticks); // counts the plan down to 0 without drawing
    EXPECT_EQ(e->timethink, 0);
    EXPECT_EQ(e->targetPosition.x, first.target.x);
    const float covered = flatDistance(start, first.target) - flatDistance(e->object().position(), first.target);
    const float expected = e->Speed * static_cast<float>(first.ticks) / 60.0f;
    EXPECT_NEAR(covered, expected, expected * 0.05f);
    EXPECT_TRUE(e->isGrounded);
    EXPECT_NEAR(e->object().position().y, 0.0f, 0.06f);
    // Facing the way it runs.
    const glm::vec3 facing = e->object().forward();
    const glm::vec3 way = glm::normalize(glm::vec3(first.target.x, 0.0f, first.target.z) - start);
    EXPECT_GT(glm::dot(facing, way), 0.99f);

    step(); // the next plan
    const Plan second = draw(reference);
    EXPECT_EQ(e->targetPosition.x, second.target.x);
    EXPECT_EQ(e->targetPosition.z, second.target.z);
    EXPECT_EQ(e->timethink, second.ticks);
    EXPECT_EQ(e->state, second.state);
}

TEST_F(EnemyTest, StandingUnitTurnsOnTheSpotAndStillFalls) {
    const std::uint32_t seed = seedFor(1);
    engine.random().seed(seed);
    platform::Random reference(seed);
    Enemy* e = unit({3.0f, 4.0f, -2.0f});
    goLive();
    step(60);
    const Plan first = draw(reference);
    EXPECT_EQ(e->state, 1);
    const glm::vec3 at = e->object().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    EXPECT_NEAR(at.y, 0.0f, 0.06f); // fell the four units and stands
    EXPECT_LT(e->fallvelocity, 0.0f);
    EXPECT_TRUE(e->isGrounded);
    const glm::vec3 way = glm::normalize(glm::vec3(first.target.x - 3.0f, 0.0f, first.target.z + 2.0f));
    EXPECT_GT(glm::dot(e->object().forward(), way), 0.99f);
    EXPECT_TRUE(e->object().getComponent<platform::Animation>()->isPlaying("Idle"));
}

// A standing unit turns until it faces its target, whichever way round that lies, straight
// behind it included.
TEST_F(EnemyTest, AStandingUnitComesToFaceItsTargetWhereverItLies) {
    const glm::vec3 ways[] = {{5, 0, 1}, {-5, 0, 1}, {1, 0, -5}, {-1, 0, -5}, {0, 0, -5}, {-3, 0, 0}, {0.001f, 0, -5}};
    std::vector<Enemy*> units;
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        Enemy* e = unit({40.0f * static_cast<float>(i), 0.0f, 0.0f});
        e->state = 1;
        e->timethink = 1000;
        e->targetPosition = e->object().position() + ways[i];
        units.push_back(e);
    }
    goLive();
    step(120);
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_GT(glm::dot(units[i]->object().forward(), glm::normalize(ways[i])), 0.9999f) << "way " << i;
}

} // namespace
