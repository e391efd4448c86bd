// The lifecycle of objects and components, and the order of one frame.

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

using LifecycleTest = CoreTest;

// Log entries read "label.moment". Creation runs when the scene goes live and follows the tree: an
// object's components in the order they were added, then its children, then the next root. Created
// and activated come as a pair per component, so A is already active when B is created.
TEST_F(LifecycleTest, ALoadedSceneCreatesDepthFirstAndBeginsInTheFirstFrameBeforeAnyTick) {
    SceneObject* first = object("First");
    recorder(first, "A");
    recorder(first, "B");
    recorder(object("Child", first), "C");
    recorder(object("Second"), "D");
    goLive();
    EXPECT_THAT(take(), ElementsAre("A.created", "A.activated", "B.created", "B.activated", "C.created", "C.activated",
                                    "D.created", "D.activated"));

    // Begin, tick and late tick are three separate passes over the components. C's begin therefore
    // precedes even A's tick.
    step();
    EXPECT_THAT(take(), ElementsAre("A.begin", "B.begin", "C.begin", "D.begin", "A.tick", "B.tick", "C.tick", "D.tick",
                                    "A.late", "B.late", "C.late", "D.late"));
    // The second frame has no begin entries, since that moment belongs to a component's first
    // frame alone.
    step();
    EXPECT_THAT(take(), ElementsAre("A.tick", "B.tick", "C.tick", "D.tick", "A.late", "B.late", "C.late", "D.late"));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsWaitForTheirFirstActivation) {
    SceneObject* hidden = object("Hidden", nullptr, false);
    Recorder* h = recorder(hidden, "H");
    // Child and Grandchild are active themselves; they wait because Hidden above them is not. G
    // thus shows that an inactive ancestor two levels up holds back creation as well.
    Recorder* g = recorder(object("Grandchild", object("Child", hidden)), "G");
    Recorder* off = recorder(object("Shown"), "Off", false);
    // With tick entries off, the exact lists below hold nothing but the lifecycle moments.
    h->logTicks = g->logTicks = off->logTicks = false;
    goLive();
    EXPECT_THAT(take(), ElementsAre("Off.created")) << "a disabled component is created with its object, no more";
    step(3);
    EXPECT_THAT(take(), IsEmpty());

    // No step lies between this call and the take, so creation and activation run inside setActive
    // itself, down through the grandchild. Begin still waits for the next frame.
    hidden->setActive(true);
    EXPECT_THAT(take(), ElementsAre("H.created", "H.activated", "G.created", "G.activated"));
    off->setEnabled(true);
    EXPECT_THAT(take(), ElementsAre("Off.activated"));
    step();
    EXPECT_THAT(take(), ElementsAre("H.begin", "G.begin", "Off.begin"));

    // Later activations: onActivated again, never onCreated or onBegin again.
    hidden->setActive(false);
    // One whole frame passes with everything off, so the later activation follows a real pause and
    // not a switch back within the same frame.
    off->setEnabled(false);
    step();
    hidden->setActive(true);
    off->setEnabled(true);
    step();
    EXPECT_THAT(take(), ElementsAre("H.activated", "G.activated", "Off.activated"));
}

TEST_F(LifecycleTest, ADisabledComponentBeginsInTheStartPhaseAfterItIsFirstEnabled) {
    Recorder* a = recorder(object("A"), "A");
    Recorder* late = recorder(object("Late"), "Late", false);
    a->atTick = [&](Recorder&) {
        // The hook runs in every tick of A, and the frame count limits the change to the second
        // frame, in the middle of its tick pass.
        if (engine.clock().frameCount() == 2) late->setEnabled(true);
    };
    goLive();
    step(2);
    // Drops the first two frames, including Late's activation, so that the next list shows the
    // third frame alone. Late begins there ahead of A's tick, although it was enabled after the
    // second frame's begin pass.
    take();
    step();
    EXPECT_THAT(take(), ElementsAre("Late.begin", "A.tick", "Late.tick", "A.late", "Late.late"));
}

TEST_F(LifecycleTest, ObjectsMadeActiveMidFrameStartNextFrameAndDoNotTickBeforeTheirBegin) {
    Recorder* a = recorder(object("A"), "A");
    SceneObject* hidden = object("Hidden", nullptr, false);
    recorder(hidden, "H");
    // The prefab is plain data: one component of type Recorder whose label field is set to
    // "Clone", which is the name its entries carry below.
    platform::Prefab crate{"Crate", {{"components", {{{"type", "Recorder"}, {"fields", {{"label", "Clone"}}}}}}}};
    SceneObject* clone = nullptr;
    a->atTick = [&](Recorder&) {
        // Without this guard another clone would be made in the third frame and its entries would
        // spoil the last list.
        if (engine.clock().frameCount() != 2) return;
        hidden->setActive(true);
        clone = engine.instantiate(crate, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    };
    goLive();
    step();
    take();

    step();
    // Both are created and activated inside A's tick, hence their place between A.tick and A.late.
    // Neither ticks nor late-ticks in this frame, because neither has begun.
    EXPECT_THAT(take(),
                ElementsAre("A.tick", "H.created", "H.activated", "Clone.created", "Clone.activated", "A.late"));
    // An assertion and not an expectation, as the lines after it read through the pointer.
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Crate(Clone)");
    EXPECT_EQ(clone->position(), glm::vec3(1, 2, 3));

    // The newcomers begin before A's tick and then take their places behind A in both tick passes.
    step();
    EXPECT_THAT(take(), ElementsAre("H.begin", "Clone.begin", "A.tick", "H.tick", "Clone.tick", "A.late", "H.late",
                                    "Clone.late"));
}

TEST_F(LifecycleTest, OneFrameRunsTicksThenTimersThenRoutinesThenLateTicksThenDestruction) {
    SceneObject* doomed = object("Doomed");
    recorder(doomed, "A");
    Recorder* b = recorder(object("B"), "B");
    b->atBegin = [&](Recorder& self) {
        // Both delays are zero, so timer and routine fall due in the very frame that starts them.
        // Their order after B.tick then comes from the phases of the frame and not from waiting
        // times.
        self.invoke("Ping", 0.0f);
        self.startRoutine(coretest::noteAfter(&self, 0.0f, "routine"));
    };
    // The hook below outlives the object, so it asks a handle, which turns false on destruction,
    // and not the raw pointer.
    Ref<SceneObject> handle = doomed->ref();
    b->atLateTick = [&](Recorder& self) {
        // The note is taken before the destroy request. In the first frame it therefore sees
        // Doomed, and in the second it finds the handle empty.
        self.note(handle ? "sees Doomed" : "Doomed gone");
        engine.destroy(handle.get());
    };
    goLive();
    take();
    step();
    EXPECT_THAT(take(), ElementsAre("A.begin", "B.begin", "A.tick", "B.tick", "B.Ping", "B.routine", "A.late", "B.late",
                                    "B.sees Doomed"));
    EXPECT_FALSE(handle.exists()) << "destruction is carried out at the end of the frame";
    step();
    EXPECT_THAT(take(), ElementsAre("B.tick", "B.late", "B.Doomed gone"));
}

TEST_F(LifecycleTest, DestructionEmptiesEveryHandleAndEndsEveryMoment) {
    SceneObject* parent = object("Parent");
    SceneObject* child = object("Child", parent);
    Recorder* p = recorder(parent, "P");
    Recorder* c = recorder(child, "C");
    Recorder* k = recorder(object("Keep"), "K");
    k->logTicks = false;
    goLive();
    step();
    take();
    Ref<SceneObject> parentRef = parent->ref(), childRef = child->ref();
    Ref<Recorder> pRef = platform::refTo(p), cRef = platform::refTo(c), kRef = platform::refTo(k);
    // Due at 0.5 s, after the parent's destruction at 0.25 s, so this call must be dropped and not
    // merely run early.
    p->invoke("Ping", 0.5f);
    // A hundred frames is longer than the whole test, so the routine can end only through the
    // destruction of its component.
    c->startRoutine(coretest::noteEachFrame(c, 100, "routine"));
    p->logTicks = c->logTicks = false;

    // Only the parent is named here; the child, its component and its routine are expected to go
    // with it.
    engine.destroy(parent, 0.25f);
    engine.destroy(k); // a component alone; its object stays
    // Fetched while k still exists: after the next step the component can no longer be asked for
    // its object.
    SceneObject* keep = k->object().ref().get();
    step();
    EXPECT_FALSE(kRef.exists());
    ASSERT_TRUE(keep->ref().exists());
    EXPECT_TRUE(keep->components().empty());
    EXPECT_TRUE(parentRef.exists()) << "a delayed destroy waits for its game time";

    // Together with the single step above this makes 15 frames, and at 60 frames a second 15/60 =
    // 0.25 s, the delay given to destroy.
    step(14); // 15 frames: 0.25 s
    EXPECT_FALSE(parentRef.exists());
    EXPECT_FALSE(childRef.exists());
    EXPECT_FALSE(pRef.exists());
    EXPECT_FALSE(cRef.exists());
    EXPECT_EQ(engine.scene().find("Parent"), nullptr);
    EXPECT_EQ(engine.scene().routineCount(), 0u);
    EXPECT_THAT(takeOnly("routine").size(), 15u) << "the routine ran up to and in the frame of destruction";

    // Sixty more frames are a full second, well past the 0.5 s at which Ping was due.
    step(60);
    EXPECT_THAT(take(), IsEmpty()) << "no tick, delayed call or routine step after destruction";
}

TEST_F(LifecycleTest, UsingAnEmptyHandleLogsOneLineAndDoesNothing) {
    SceneObject* gone = object("Gone");
    Recorder* r = recorder(gone, "R");
    Ref<SceneObject> objectRef = gone->ref();
    Ref<Recorder> recorderRef = platform::refTo(r);
    goLive();
    engine.destroy(gone);
    step();
    take();

    // The count is taken after the destruction, so the differences below belong to the two handle
    // uses alone: one line for the object, one more for the component.
    std::size_t before = logCount();
    objectRef->setActive(true);
    EXPECT_EQ(logCount(), before + 1);
    EXPECT_THAT(engine.log().lines().back(), HasSubstr("destroyed or missing"));
    recorderRef->Ping(); // acts on a detached stand-in, not on anything of the scene
    EXPECT_EQ(logCount(), before + 2);
    EXPECT_EQ(engine.scene().roots().size(), 0u);
    step();
    EXPECT_THAT(take(), ElementsAre(".Ping"));
}

TEST_F(LifecycleTest, ShutdownReachesOnlyComponentsOnActiveObjects) {
    recorder(object("On"), "On")->logTicks = false;
    recorder(object("Hidden", nullptr, false), "Hidden");
    // Its object is active but the component is not, and it too is missing from the expected list:
    // both must be on for shutdown to arrive.
    recorder(object("Disabled"), "Disabled", false);
    goLive();
    step();
    take();
    engine.shutdown();
    // The repeated call must add no second "On.shutdown".
    engine.shutdown();
    step();
    EXPECT_THAT(take(), ElementsAre("On.shutdown")) << "once, and no frame runs after quitting";
}

TEST_F(LifecycleTest, ChangesDuringATickPassFollowCreationOrder) {
    // A disables C (later: it misses this frame) and enables B (later, begun: it ticks now);
    // D enables A again (earlier: A waits for the next frame) and disables itself.
    Recorder* a = recorder(object("A"), "A");
    Recorder* b = recorder(object("B"), "B");
    Recorder* c = recorder(object("C"), "C");
    Recorder* d = recorder(object("D"), "D");
    for (Recorder* r : {a, b, c, d}) r->logTicks = false;
    goLive();
    step();
    // B has already had its begin in the step above. Enabling it again during A's tick therefore
    // lets it tick in that same pass, without waiting for a start phase.
    b->setEnabled(false);
    take();
    a->atTick = [&](Recorder& self) {
        self.note("tick");
        c->setEnabled(false);
        b->setEnabled(true);
        self.setEnabled(false);
    };
    b->atTick = c->atTick = [](Recorder& self) { self.note("tick"); };
    d->atTick = [&](Recorder& self) {
        self.note("tick");
        a->setEnabled(true);
        self.setEnabled(false);
    };
    // Traced through: A ticks, turns C off, B on and itself off; B ticks; C is passed over; D
    // ticks and turns A on, whose turn is already over, then turns itself off.
    step();
    EXPECT_THAT(takeOnly("tick"), ElementsAre("A.tick", "B.tick", "D.tick"));
    // A's old hook would switch C off again, so it is replaced by one that only notes. D stays off
    // from its own tick and is missing from the next list.
    a->atTick = [](Recorder& self) { self.note("tick"); };
    c->setEnabled(true);
    step();
    EXPECT_THAT(takeOnly("tick"), ElementsAre("A.tick", "B.tick", "C.tick"));
}

// A long tick list with a gap some places ahead of the walk (a component disabled by an earlier
// one this frame): the walk passes the gap by and visits the rest in order.
TEST_F(LifecycleTest, AComponentDisabledFarAheadInATickPassIsPassedBy) {
    std::vector<Recorder*> crowd;
    // Creation order is R0 to R11, and the tick pass is expected to follow it.
    for (int i = 0; i < 12; ++i) crowd.push_back(recorder(object("R" + std::to_string(i)), "R" + std::to_string(i)));
    for (Recorder* r : crowd) r->logTicks = false;
    goLive();
    step();
    take();
    for (Recorder* r : crowd) r->atTick = [](Recorder& self) { self.note("tick"); };
    // Replaces the plain hook R0 was just given. The gap opens at R9 while the walk is still at
    // R0, nine places before it.
    crowd[0]->atTick = [&](Recorder& self) {
        self.note("tick");
        crowd[9]->setEnabled(false);
    };
    step();
    EXPECT_THAT(takeOnly("tick"), ElementsAre("R0.tick", "R1.tick", "R2.tick", "R3.tick", "R4.tick", "R5.tick",
                                              "R6.tick", "R7.tick", "R8.tick", "R10.tick", "R11.tick"));
}

// The physics step lists what is on again only when the scene's activity count moved: every way
// a component can be switched on or off must move it, and a step that switches nothing must not.
TEST_F(LifecycleTest, EverySwitchOfAComponentMovesTheScenesActivityCount) {
    SceneObject* top = object("Top");
    // Leaf hangs two levels below Top, so the parent cases switch the component through an object
    // in between.
    SceneObject* leaf = object("Leaf", object("Mid", top));
    SceneObject* aside = object("Aside", nullptr, false);
    Recorder* r = recorder(leaf, "R");
    r->logTicks = false;
    const std::shared_ptr<platform::LogicComponent> held = r->shared_from_this(); // still read once destroyed
    goLive();
    step();
    // The cases run in order and each starts from the state the last one left, alternating off and
    // on. Reordering them could leave a case with nothing to switch.
    const std::vector<std::pair<const char*, std::function<void()>>> switches = {
        {"disabled", [&] { r->setEnabled(false); }},
        {"enabled", [&] { r->setEnabled(true); }},
        {"its object deactivated", [&] { leaf->setActive(false); }},
        {"its object activated", [&] { leaf->setActive(true); }},
        {"a parent deactivated", [&] { top->setActive(false); }},
        {"a parent activated", [&] { top->setActive(true); }},
        {"hung below an inactive object", [&] { leaf->setParent(aside); }},
        {"hung back below an active one", [&] { leaf->setParent(top); }},
        {"destroyed",
         [&] {
             // Destruction is carried out at the end of a frame, so the step belongs to the
             // change; without it the component would still count as active.
             engine.destroy(r);
             step();
         }},
    };
    for (const auto& [what, change] : switches) {
        // The destroyed check comes first, so a destroyed component is not asked whether it is
        // active.
        const bool was = !r->destroyed() && r->isActiveAndEnabled();
        const std::uint64_t before = scene->activityChanges();
        change();
        const bool now = !r->destroyed() && r->isActiveAndEnabled();
        // Guards the table itself: a case that left the state as it was would say nothing about
        // the count.
        EXPECT_NE(was, now) << what << ": the case does not switch it";
        EXPECT_NE(scene->activityChanges(), before) << what;
        // Read again after the change, so the idle frame is measured against the new count and not
        // the one before the switch.
        const std::uint64_t after = scene->activityChanges();
        step();
        EXPECT_EQ(scene->activityChanges(), after) << what << ": a frame that switches nothing keeps the count";
    }
}

} // namespace
