// Large scenes: the tag index and the component lists stay linear when many objects leave at
// once (a subtree destroyed mid-play, a whole scene torn down).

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

} // namespace
