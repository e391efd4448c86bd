// Game time: the clock and its scale, delayed calls, routine waits and delayed destruction.

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

namespace {

using coretest::CoreTest;
using coretest::Recorder;
using platform::Ref;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using TimeTest = CoreTest;

// A wait of d seconds begun at game time t ends in the first frame whose game time reaches t + d.
struct WaitCase {
    // Real seconds that pass in each engine step.
    double realStep;
    float delay;
    int frame; // the frame, counted from 1, in which it ends
};

class WaitTest : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

// Starts one delay in three ways and notes the first frame in which each takes effect. All three
// must agree with the expected frame, so the mechanisms cannot drift apart by a frame.
TEST_P(WaitTest, DelayedCallsRoutinesAndDelayedDestroysEndInTheSameFrame) {
    const WaitCase c = GetParam();
    Recorder* a = recorder(object("A"), "A");
    SceneObject* doomed = object("Doomed");
    a->logTicks = false;
    goLive();
    step(1, c.realStep); // start from a running clock, not from zero
    // Drops the lines recorded so far, so that only what follows is examined.
    take();
    a->invoke("Ping", c.delay);
    a->startRoutine(coretest::noteAfter(a, c.delay, "routine"));
    // The Ref turns false once the object is destroyed, which the raw pointer could not show.
    Ref<SceneObject> doomedRef = doomed->ref();
    engine.destroy(doomed, c.delay);

    int pinged = 0, resumed = 0, destroyed = 0;
    // The five extra frames let a late ending be reported with its real frame number; 0 is left to
    // mean it was not seen.
    for (int frame = 1; frame <= c.frame + 5; ++frame) {
        step(1, c.realStep);
        for (const auto& line : take()) {
            if (line == "A.Ping") pinged = pinged ? pinged : frame;
            if (line == "A.routine") resumed = resumed ? resumed : frame;
        }
        if (!doomedRef && !destroyed) destroyed = frame;
    }
    EXPECT_EQ(pinged, c.frame) << "delayed call";
    EXPECT_EQ(resumed, c.frame) << "routine wait";
    EXPECT_EQ(destroyed, c.frame) << "delayed destroy";
}

// Exact comparison would fail several of these. Six steps of 1/60 make 0.1, just under 0.1f (about
// 0.1000000015), and would end a frame late, in 7; nine steps of 1/30 likewise fall short of 0.3f.
// In the last case one step gives 0.25, too little, and the second reaches 0.5.
INSTANTIATE_TEST_SUITE_P(Steps, WaitTest,
                         ::testing::Values(WaitCase{1.0 / 60.0, 0.0f, 1},  // no delay: the next frame
                                           WaitCase{1.0 / 60.0, 1.0f, 60}, //
                                           WaitCase{0.1, 1.0f, 10},        // steps of 0.1 do not add up exactly
                                           WaitCase{1.0 / 60.0, 0.1f, 6},  // 0.1f is a hair above 0.1
                                           WaitCase{1.0 / 30.0, 0.3f, 9},  //
                                           WaitCase{0.25, 0.3f, 2}));      // not a whole number of steps

TEST_F(TimeTest, ATimeScaleOfZeroFreezesTimersAndSecondWaitsWhileTicksAndFrameWaitsGoOn) {
    Recorder* a = recorder(object("A"), "A");
    SceneObject* doomed = object("Doomed");
    goLive();
    step();
    take();
    engine.clock().setTimeScale(0.0f);
    a->invoke("Ping", 0.5f);
    a->startRoutine(coretest::noteAfter(a, 0.5f, "routine"));
    // A count of 1000 outlasts the test, so the number of notes depends on the frames stepped.
    a->startRoutine(coretest::noteEachFrame(a, 1000, "frame"));
    Ref<SceneObject> doomedRef = doomed->ref();
    engine.destroy(doomed, 0.5f);
    const double frozenAt = engine.clock().time();

    step(120);
    std::vector<std::string> lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.tick"), 120);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.late"), 120);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.frame"), 120);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.Ping"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.routine"), 0);
    EXPECT_TRUE(doomedRef.exists());
    EXPECT_EQ(engine.clock().time(), frozenAt);
    EXPECT_EQ(engine.clock().deltaTime(), 0.0f);
    // One step before the freeze and 120 during it: unscaled time ignores the scale.
    EXPECT_NEAR(engine.clock().unscaledTime(), 121.0 / 60.0, 1e-9);

    // The whole delay is still ahead when the clock runs again.
    engine.clock().setTimeScale(1.0f);
    // 0.5 s is 30 frames, so after 29 nothing may have ended, and the next step must end both.
    step(29);
    EXPECT_THAT(takeOnly("Ping"), IsEmpty());
    EXPECT_TRUE(doomedRef.exists());
    step();
    EXPECT_THAT(takeOnly("Ping"), ElementsAre("A.Ping"));
    EXPECT_FALSE(doomedRef.exists());
}

TEST_F(TimeTest, AScaleChangeDuringAFrameShowsInTheNextFramesDelta) {
    Recorder* a = recorder(object("A"), "A");
    std::vector<float> deltas, unscaled;
    a->atTick = [&](Recorder&) {
        deltas.push_back(engine.clock().deltaTime());
        unscaled.push_back(engine.clock().unscaledDeltaTime());
        // Set during frame 2, the new scale first shows in frame 3; the zero set in frame 4 shows
        // in frame 5. Game time is thus 0.1 + 0.1 + 0.05 + 0.05 + 0 = 0.3, against 0.5 unscaled.
        if (engine.clock().frameCount() == 2) engine.clock().setTimeScale(0.5f);
        if (engine.clock().frameCount() == 4) engine.clock().setTimeScale(0.0f);
    };
    goLive();
    step(5, 0.1);
    EXPECT_THAT(deltas, ElementsAre(0.1f, 0.1f, 0.05f, 0.05f, 0.0f));
    EXPECT_THAT(unscaled, ElementsAre(0.1f, 0.1f, 0.1f, 0.1f, 0.1f));
    EXPECT_NEAR(engine.clock().time(), 0.3, 1e-12);
    EXPECT_NEAR(engine.clock().unscaledTime(), 0.5, 1e-12);
}

TEST_F(TimeTest, DueCallsRunByDueTimeThenInSchedulingOrderAndBeforeRoutines) {
    Recorder* a = recorder(object("A"), "A");
    Recorder* b = recorder(object("B"), "B");
    a->logTicks = b->logTicks = false;
    goLive();
    step();
    take();
    // Started before the calls due at the same moment, yet expected after them: routines resume
    // once the due calls have run.
    a->startRoutine(coretest::noteAfter(a, 1.0f, "routine"));
    a->invoke("Pong", 1.0f);
    b->invoke("Ping", 1.0f);
    a->invoke("Ping", 1.0f);
    b->invoke("Pong", 0.5f); // scheduled last, due first
    b->invoke("Chain", 0.5f);
    step(30);
    EXPECT_THAT(take(), ElementsAre("B.Pong", "B.Chain")) << "a call scheduled by a due call waits a frame";
    step();
    EXPECT_THAT(take(), ElementsAre("B.Ping"));
    step(29);
    // Frame 60 reaches 1.0 s. The three calls keep the order of their invoke lines across both
    // components, not grouped by component.
    EXPECT_THAT(take(), ElementsAre("A.Pong", "B.Ping", "A.Ping", "A.routine"));
}

TEST_F(TimeTest, InvokingAnUnknownOperationLogsItAndSchedulesNothing) {
    Recorder* a = recorder(object("A"), "A");
    goLive();
    a->invoke("Nope", 0.0f);
    // The name is looked up when invoke is called, so the failure is logged without waiting for a
    // frame.
    EXPECT_EQ(engine.scene().delayedCalls().size(), 0u);
    EXPECT_THAT(engine.log().lines().back(), HasSubstr("\"Nope\""));
}

TEST_F(TimeTest, DeactivationEndsRoutinesForGoodButLeavesDelayedCalls) {
    SceneObject* x = object("X");
    Recorder* a = recorder(x, "A");
    Recorder* b = recorder(object("B"), "B");
    a->logTicks = b->logTicks = false;
    goLive();
    step();
    a->startRoutine(coretest::noteEachFrame(a, 1000, "routine"));
    b->startRoutine(coretest::noteEachFrame(b, 1000, "routine"));
    a->invoke("Ping", 0.5f);
    step(5);
    // Two routines, one note each in five frames.
    EXPECT_EQ(takeOnly("routine").size(), 10u);

    x->setActive(false);
    b->setEnabled(false); // disabling a component ends its routines too
    step(30);
    // Frame 30 after the invoke falls within these steps. The exact match also shows that neither
    // routine wrote another line.
    EXPECT_THAT(take(), ElementsAre("A.Ping")) << "the call runs although its object is inactive";
    x->setActive(true);
    b->setEnabled(true);
    step(5);
    EXPECT_THAT(takeOnly("routine"), IsEmpty()) << "an ended routine does not come back";
    EXPECT_EQ(engine.scene().routineCount(), 0u);

    // An inactive component cannot start one.
    x->setActive(false);
    const std::size_t before = logCount();
    a->startRoutine(coretest::noteEachFrame(a, 1, "routine"));
    // The refusal is reported with exactly one log line.
    EXPECT_EQ(logCount(), before + 1);
    EXPECT_EQ(engine.scene().routineCount(), 0u);
}

TEST_F(TimeTest, DestroyingAComponentDropsItsDelayedCallsAndNoOneElses) {
    SceneObject* x = object("X");
    Recorder* a = recorder(x, "A");
    Recorder* b = recorder(x, "B");
    SceneObject* parent = object("Parent");
    Recorder* c = recorder(object("Child", parent), "C");
    a->logTicks = b->logTicks = c->logTicks = false;
    goLive();
    step();
    take();
    a->invoke("Ping", 0.5f);
    b->invoke("Ping", 0.5f);
    c->invoke("Ping", 0.5f);
    // Destroys one component and leaves its object X alive, so b, on the same object, must keep
    // its call.
    engine.destroy(a);
    engine.destroy(parent); // takes the child's component with it
    // One step carries out the destroys; of the three calls just b's remains, well before any is
    // due.
    step();
    EXPECT_EQ(engine.scene().delayedCalls().size(), 1u);
    // Runs well past the 0.5 s due time, so a dropped call that still fired would show up.
    step(40);
    EXPECT_THAT(take(), ElementsAre("B.Ping"));
}

} // namespace
