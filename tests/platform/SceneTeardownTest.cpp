// Large scenes: the tag index and the component lists stay linear when many objects leave at
// once (a subtree destroyed mid-play, a whole scene torn down).

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

namespace {

using coretest::CoreTest;
using platform::SceneObject;

using SceneTeardownTest = CoreTest;

TEST_F(SceneTeardownTest, ALargeSceneKeepsItsTagsThroughAMassDestroyAndTearsDown) {
    constexpr int kObjects = 80000;
    SceneObject* crowd = object("Crowd");
    std::vector<SceneObject*> members;
    members.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        SceneObject* o = object("M", i % 2 ? crowd : nullptr);
        o->setTag("Enemy");
        if (i % 8 == 0) recorder(o, "R")->logTicks = false;
        members.push_back(o);
    }
    goLive();
    step();
    EXPECT_EQ(scene->countWithTag("Enemy"), std::size_t{kObjects});
    EXPECT_EQ(scene->findWithTag("Enemy"), members[0]);

    // Half of them go in one destruction; the first with the tag is now the first root left.
    members[0]->setTag("Untagged");
    engine.destroy(crowd);
    step();
    EXPECT_EQ(scene->countWithTag("Enemy"), std::size_t{kObjects / 2 - 1});
    EXPECT_EQ(scene->findWithTag("Enemy"), members[2]);
    EXPECT_EQ(scene->findAllWithTag("Enemy").back(), members[kObjects - 2]);
    EXPECT_EQ(scene->components().size(), std::size_t{kObjects / 8});

    // The scene goes with every object in it.
    engine.setScene(std::make_unique<platform::Scene>(engine, "Next", 1));
    step();
    EXPECT_EQ(engine.scene().name(), "Next");
}

// The tag index keeps its count of active objects itself; it must agree with a walk of the tag's
// objects through every way an object becomes active or inactive in the hierarchy.
TEST_F(SceneTeardownTest, TheTagCountFollowsActivationParentingRetagsAndDestruction) {
    SceneObject* squad = object("Squad");
    SceneObject* a = object("A", squad);
    SceneObject* b = object("B", squad, false);
    SceneObject* c = object("C");
    // A spawner keeps the count itself, asked for before any object carried the tag.
    const std::size_t& kept = scene->liveCountWithTag("Enemy");
    for (SceneObject* o : {a, b, c}) o->setTag("Enemy");
    goLive();
    auto counted = [&] { return scene->countWithTag("Enemy"); };
    auto walked = [&] { return scene->findAllWithTag("Enemy").size(); };
    EXPECT_EQ(counted(), 2u);
    EXPECT_EQ(kept, 2u);

    const std::vector<std::function<void()>> changes = {
        [&] { squad->setActive(false); }, [&] { b->setActive(true); },    [&] { squad->setActive(true); },
        [&] { c->setParent(b, false); },  [&] { b->setActive(false); },   [&] { c->setParent(nullptr, false); },
        [&] { a->setTag("Untagged"); },   [&] { b->setTag("Untagged"); }, [&] { b->setActive(true); },
        [&] { b->setTag("Enemy"); },      [&] { engine.destroy(squad); }, [&] { object("D", c)->setTag("Enemy"); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        step();
        EXPECT_EQ(counted(), walked()) << "after change " << i;
        EXPECT_EQ(kept, counted()) << "after change " << i;
    }
    EXPECT_EQ(counted(), 2u); // C and its new child D
}

// A copy is let in only when all of its objects fit under the cap; the first refusal is logged.
TEST_F(SceneTeardownTest, TheObjectCapCountsACopysChildrenAndIsReportedOnce) {
    SceneObject* root = object("Root");
    for (std::size_t i = 1; i + 1 < platform::Scene::kMaxObjects; ++i) object("O", root);
    goLive();
    ASSERT_EQ(scene->objectCount(), platform::Scene::kMaxObjects - 1);
    EXPECT_FALSE(scene->admit(2, "Pair")) << "a copy with a child would pass the cap";
    EXPECT_TRUE(scene->admit(1, "Single"));
    object("Last");
    EXPECT_FALSE(scene->admit(1, "Single"));
    const auto& lines = engine.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("may hold at most 20000") != std::string::npos; }),
              1);
    EXPECT_NE(lines.back().find("a copy of Pair was not made"), std::string::npos) << lines.back();
}

} // namespace
