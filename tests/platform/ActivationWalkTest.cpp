// Switching a hierarchy on walks it depth first over copies of its component and child lists.
// The copies live on stacks the scene reuses, so these cases check that a walk started from
// inside another one (and one cut short by a moment) leaves the outer walk intact.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

namespace {

using coretest::CoreTest;
using coretest::Recorder;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using ActivationWalkTest = CoreTest;

TEST_F(ActivationWalkTest, AWalkStartedByAMomentRunsWholeAndTheOuterWalkGoesOnWhereItWas) {
    SceneObject* a = object("A");
    Recorder* first = recorder(a, "A");
    recorder(a, "A2");
    recorder(object("AChild", a), "AChild");
    // More components and children than the walk stacks start with, so they grow mid-walk.
    SceneObject* hidden = object("Hidden", nullptr, false);
    std::vector<std::string> expected{"A.created", "A.activated"};
    for (int i = 0; i < 70; ++i) {
        const std::string label = "H" + std::to_string(i);
        recorder(hidden, label);
        expected.push_back(label + ".created");
        expected.push_back(label + ".activated");
    }
    for (int i = 0; i < 70; ++i) {
        const std::string label = "HChild" + std::to_string(i);
        recorder(object(label, hidden), label);
        expected.push_back(label + ".created");
        expected.push_back(label + ".activated");
    }
    for (const char* rest : {"A2.created", "A2.activated", "AChild.created", "AChild.activated"})
        expected.emplace_back(rest);
    first->atActivated = [hidden](Recorder&) { hidden->setActive(true); };

    goLive();
    EXPECT_THAT(take(), ElementsAreArray(expected));
}

TEST_F(ActivationWalkTest, AMomentThatSwitchesTheObjectOffEndsTheWalkAndTheNextSwitchIsWhole) {
    SceneObject* b = object("B", nullptr, false);
    Recorder* first = recorder(b, "B1");
    recorder(b, "B2");
    recorder(object("BChild", b), "BChild");
    goLive();
    EXPECT_THAT(take(), IsEmpty());

    first->atActivated = [b](Recorder&) { b->setActive(false); };
    b->setActive(true);
    EXPECT_THAT(take(), ElementsAre("B1.created", "B1.activated"));

    first->atActivated = nullptr;
    b->setActive(true);
    EXPECT_THAT(take(),
                ElementsAre("B1.activated", "B2.created", "B2.activated", "BChild.created", "BChild.activated"));
    step();
    EXPECT_THAT(takeOnly("begin"), ElementsAre("B1.begin", "B2.begin", "BChild.begin"));
}

} // namespace
