// An object keeps its world position, rotation and active state between changes, and counts the
// changes of its place in the world. These cases change a small hierarchy at random, read it in
// random order (so some objects are read while a parent's kept values are out of date, and some
// are never read for a while), and compare every object with the same values worked out from the
// local transforms up the parent chain.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/Platform.hpp"

namespace {

using platform::SceneObject;

glm::vec3 refPoint(const SceneObject& o, const glm::vec3& local) {
    const glm::vec3 p = o.localRotation() * (local * o.localScale()) + o.localPosition();
    return o.parent() ? refPoint(*o.parent(), p) : p;
}
glm::vec3 refPosition(const SceneObject& o) {
    return o.parent() ? refPoint(*o.parent(), o.localPosition()) : o.localPosition();
}
glm::quat refRotation(const SceneObject& o) {
    return o.parent() ? refRotation(*o.parent()) * o.localRotation() : o.localRotation();
}
bool refActive(const SceneObject& o) { return o.activeSelf() && (!o.parent() || refActive(*o.parent())); }

bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) <= 1e-4f * (1.0f + glm::length(b)); }
bool near(const glm::quat& a, const glm::quat& b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= 1e-5f; }

struct Seen { // an object's world place when its count was last read
    std::uint32_t changes = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    bool read = false;
};

class SceneObjectTransformTest : public ::testing::TestWithParam<unsigned> {
  protected:
    SceneObjectTransformTest() : scene_(engine_, "Transforms", -1) {}

    void build(std::mt19937& rng) {
        // Root, then each new object under a random earlier one: chains four or five deep.
        for (int i = 0; i < 12; ++i) {
            auto o = std::make_shared<SceneObject>("O" + std::to_string(i));
            SceneObject* at = i == 0 ? scene_.addRoot(o)
                                     : objects_[std::uniform_int_distribution<std::size_t>(0, objects_.size() - 1)(rng)]
                                           ->addChild(o);
            objects_.push_back(at);
        }
        seen_.resize(objects_.size());
    }

    void change(std::mt19937& rng) {
        std::uniform_real_distribution<float> u(-3.0f, 3.0f);
        SceneObject& o = *objects_[std::uniform_int_distribution<std::size_t>(0, objects_.size() - 1)(rng)];
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
        case 0: o.setLocalPosition({u(rng), u(rng), u(rng)}); break;
        case 1: o.setPosition({u(rng), u(rng), u(rng)}); break;
        case 2: o.rotate({0.0f, u(rng) * 30.0f, 0.0f}); break;
        case 3: o.setEulerAngles({u(rng) * 30.0f, u(rng) * 30.0f, u(rng) * 30.0f}); break;
        case 4: o.setLocalScale({1.0f + u(rng) * 0.2f, 1.0f, 1.0f + u(rng) * 0.1f}); break;
        case 5: o.setLocalRotation(glm::quat(1, 0, 0, 0)); break;
        case 6: o.setActive(!o.activeSelf()); break;
        case 7: { // under another object, not below itself; or up to the roots
            SceneObject* to = objects_[std::uniform_int_distribution<std::size_t>(0, objects_.size() - 1)(rng)];
            o.setParent(u(rng) > 2.0f ? nullptr : to, u(rng) > -1.0f);
            break;
        }
        default: o.translate(o.forward() * 0.5f); break;
        }
    }

    // Reads a random few, checks them, and notes what their count said.
    void readSome(std::mt19937& rng) {
        for (int n = std::uniform_int_distribution<int>(0, 4)(rng); n > 0; --n) {
            const std::size_t i = std::uniform_int_distribution<std::size_t>(0, objects_.size() - 1)(rng);
            const SceneObject& o = *objects_[i];
            Seen& s = seen_[i];
            const std::uint32_t changes = o.transformChanges();
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) { // the count alone, as the physics reads it
                if (s.read && changes == s.changes) {
                    ASSERT_TRUE(near(refPosition(o), s.position)) << o.name() << " moved without its count going up";
                }
                s = {changes, refPosition(o), refRotation(o), true};
                continue;
            }
            const glm::vec3 position = o.position();
            const glm::quat rotation = o.rotation();
            ASSERT_EQ(position, refPosition(o)) << o.name();
            ASSERT_TRUE(near(rotation, refRotation(o))) << o.name();
            ASSERT_EQ(o.activeInHierarchy(), refActive(o)) << o.name();
            ASSERT_TRUE(near(o.inverseTransformPoint(o.transformPoint({1, 2, 3})), {1, 2, 3})) << o.name();
            // What is worked out from its place may be kept only while it stayed where it was.
            if (s.read && changes == s.changes) {
                ASSERT_TRUE(near(position, s.position)) << o.name() << " moved without its count going up";
                ASSERT_TRUE(near(rotation, s.rotation)) << o.name() << " turned without its count going up";
            }
            s = {changes, position, rotation, true};
        }
    }

    platform::Engine engine_;
    platform::Scene scene_;
    std::vector<SceneObject*> objects_;
    std::vector<Seen> seen_;
};

TEST_P(SceneObjectTransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    std::mt19937 rng(GetParam());
    build(rng);
    for (int step = 0; step < 3000; ++step) {
        change(rng);
        readSome(rng);
        if (HasFatalFailure()) return;
    }
    for (const SceneObject* o : objects_) {
        EXPECT_EQ(o->position(), refPosition(*o)) << o->name();
        EXPECT_EQ(o->activeInHierarchy(), refActive(*o)) << o->name();
    }
}

// A child's count is its own plus its parent's: moved under a parent that changed far less
// often, it must still not come back to a value it had before.
TEST_F(SceneObjectTransformTest, MovedUnderAQuieterParentTheCountNeverRepeats) {
    SceneObject* busy = scene_.addRoot(std::make_shared<SceneObject>("Busy"));
    SceneObject* quiet = scene_.addRoot(std::make_shared<SceneObject>("Quiet"));
    quiet->setLocalPosition({5, 0, 0});
    SceneObject* child = busy->addChild(std::make_shared<SceneObject>("Child"));
    std::vector<std::uint32_t> had{child->transformChanges()};
    for (int i = 0; i < 20; ++i) {
        busy->setLocalPosition({0, 0, static_cast<float>(i)});
        had.push_back(child->transformChanges());
    }
    for (int round = 0; round < 3; ++round) {
        child->setParent(round % 2 ? busy : quiet, false);
        const std::uint32_t now = child->transformChanges();
        EXPECT_EQ(std::count(had.begin(), had.end(), now), 0) << "round " << round;
        EXPECT_EQ(child->position(), refPosition(*child)) << "round " << round;
        had.push_back(now);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneObjectTransformTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
