// Scene loads through the build list: immediate loads at the frame's end, background loads with
// their progress and activation gate, and what cancels them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using coretest::CoreTest;
using coretest::Recorder;
using platform::AsyncLoad;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Scenes "A", "B", "C" (each one object with a Recorder labelled after the scene) and "Broken".
class SceneManagerTest : public CoreTest {
  protected:
    // Writes the scenes and lists them so that A, B, C and Broken have the indices 0 to 3. Each
    // test then starts in scene A with one frame behind it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fs-scenes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        platform::BuildList list;
        list.folder = dir_;
        for (const char* name : {"A", "B", "C"}) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anything loads it.
            std::ofstream(dir_ / (std::string(name) + ".json"))
                << R"({"scene": ")" << name << R"(", "objects": [{"name": "Probe", "components": [)"
                << R"({"type": "Recorder", "fields": {"label": ")" << name << R"("}}]}]})";
            list.scenes.push_back({name, std::string(name) + ".json"});
        }
        std::ofstream(dir_ / "broken.json") << R"({"scene": "Broken", "objects": [{"name": "X", "components": [)"
                                            << R"({"type": "NoSuchType"}]}]})";
        list.scenes.push_back({"Broken", "broken.json"});
        engine.scenes().setBuildList(std::move(list));
        ASSERT_EQ(engine.loadSceneNow(0), "");
        // Lets A get through its first frame; take then throws away what that recorded, so tests
        // see only their own lines.
        step();
        take();
    }
    void TearDown() override { fs::remove_all(dir_); }

    const std::string& current() { return engine.scene().name(); }
    // The Recorder of the current scene's "Probe".
    Recorder* probe() { return engine.scene().find("Probe")->getComponent<Recorder>(); }

    fs::path dir_;
};

TEST_F(SceneManagerTest, ImmediateLoadsWaitForTheFrameEndAndTheLastRequestWins) {
    // Tick lines would only clutter the list compared below. The delayed Ping and the routine that
    // follow are work left open on purpose, to see whether it outlives scene A.
    probe()->logTicks = false;
    probe()->invoke("Ping", 0.5f);
    probe()->startRoutine(coretest::noteEachFrame(probe(), 100, "routine"));
    // A copy of the name and not a reference, because the scene that owns it is gone by the time
    // it is checked.
    std::string seenAtLateTick;
    // Two requests in one frame, by name and by index. Index 1 is B, so ending up in B shows that
    // the later one replaced C.
    probe()->atTick = [&](Recorder& self) {
        self.scenes().load("C");
        self.scenes().load(1);
    };
    probe()->atLateTick = [&](Recorder&) { seenAtLateTick = current(); };
    step();
    EXPECT_EQ(seenAtLateTick, "A") << "the load is carried out at the end of the frame";
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_EQ(engine.scenes().activeName(), "B");
    EXPECT_THAT(take(), ElementsAre("A.routine", "B.created", "B.activated"))
        << "the old scene is not shut down, and its begin waits for the next frame";
    // Anything of A that had survived would have written lines starting with "A." by now.
    step(60);
    std::vector<std::string> lines = take();
    EXPECT_EQ(lines.front(), "B.begin");
    EXPECT_THAT(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.starts_with("A."); }), 0)
        << "the old scene's delayed calls and routines went with it";
}

// Each bad request is made twice: right after a valid one, which it must not push out, and then
// alone, when the scene must stay.
TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        void (*request)(platform::SceneManager&);
        const char* logged;
    };
    // The list has four scenes, so 4 is the first index past its end. Names are those of the build
    // list, which is why the file name A.json is unknown.
    const Case cases[] = {
        {"index -1", [](platform::SceneManager& s) { s.load(-1); }, "cannot load scene -1"},
        {"index past the end", [](platform::SceneManager& s) { s.load(4); }, "cannot load scene 4"},
        {"unknown name", [](platform::SceneManager& s) { s.load("Nowhere"); }, "\"Nowhere\""},
        {"a path for a name", [](platform::SceneManager& s) { s.load("A.json"); }, "\"A.json\""},
        {"background by name", [](platform::SceneManager& s) { s.loadAsync("Nowhere"); }, "\"Nowhere\""},
        {"background by index", [](platform::SceneManager& s) { s.loadAsync(9); }, "cannot load scene 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.scenes().load("C");
        c.request(engine.scenes());
        EXPECT_THAT(engine.log().lines().back(), HasSubstr(c.logged));
        step();
        EXPECT_EQ(current(), "C") << "the valid request of the frame still stands";
        c.request(engine.scenes());
        step(5);
        EXPECT_EQ(current(), "C");
        // Back to A, so that reaching C in the next case takes a real load.
        engine.loadSceneNow(0);
    }
    // The caller gets an operation that is already cancelled, and not null, so it can be asked for
    // its state like any other.
    EXPECT_TRUE(engine.scenes().loadAsync("Nowhere")->cancelled());
}

TEST_F(SceneManagerTest, ABrokenSceneFileIsReportedAndTheCurrentSceneGoesOn) {
    // Broken is in the build list, so the request itself is accepted; the fault shows only when
    // the file is loaded at the frame's end.
    engine.scenes().load("Broken");
    step();
    EXPECT_EQ(current(), "A");
    EXPECT_THAT(engine.log().lines().back(), HasSubstr("NoSuchType"));
    take();
    step();
    // A still runs a full frame, and without a new created or begin line, so it was neither
    // rebuilt nor restarted.
    EXPECT_THAT(take(), ElementsAre("A.tick", "A.late"));
}

TEST_F(SceneManagerTest, ABackgroundLoadRisesToNineTenthsThenActivatesWhenAllowed) {
    std::shared_ptr<AsyncLoad> op = engine.scenes().loadAsync("C");
    // Set before the first step, since a load that is not held activates in its third frame.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        step();
        progress.push_back(op->progress());
    }
    // Three frames bring it to 0.9, where it waits; the last tenth is the activation. The floats
    // are compared exactly, and 0.3f added up three times without a cap would give 0.90000004 and
    // fail.
    EXPECT_THAT(progress, ElementsAre(0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(current(), "A");

    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(current(), "C");
}

// Activation is allowed unless the caller says otherwise. After two frames the load stands at 0.6;
// the third finishes it and changes the scene in the same frame.
TEST_F(SceneManagerTest, AnUnheldBackgroundLoadActivatesAsSoonAsItIsLoaded) {
    std::shared_ptr<AsyncLoad> op = engine.scenes().loadAsync(1);
    step(2);
    EXPECT_EQ(current(), "A");
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(current(), "B");
}

TEST_F(SceneManagerTest, AHeldBackgroundLoadIsCancelledByAnImmediateLoad) {
    std::shared_ptr<AsyncLoad> op = engine.scenes().loadAsync("B");
    op->allowSceneActivation = false;
    // Enough frames to reach 0.9 and be held there.
    step(4);
    engine.scenes().load("C");
    step();
    EXPECT_EQ(current(), "C");
    EXPECT_TRUE(op->cancelled());
    op->allowSceneActivation = true;
    step(10);
    EXPECT_EQ(current(), "C") << "a cancelled load never comes back";
    // A cancelled load never becomes done, so code that waits for isDone has to look at cancelled
    // too.
    EXPECT_FALSE(op->isDone());
    // The manager has dropped the load, though the test still holds the operation through its own
    // pointer.
    EXPECT_EQ(engine.scenes().pendingBackground(), 0u);
}

TEST_F(SceneManagerTest, AHeldBackgroundLoadIsCancelledWhenTheSceneThatAskedIsGone) {
    std::shared_ptr<AsyncLoad> op = engine.scenes().loadAsync("C");
    op->allowSceneActivation = false;
    step(4);
    auto handBuilt = std::make_unique<platform::Scene>(engine, "Other", -1);
    // No load request is involved here: replacing the scene directly cancels what the old one had
    // asked for, at once and without a step.
    engine.setScene(std::move(handBuilt));
    EXPECT_TRUE(op->cancelled());
    op->allowSceneActivation = true;
    step(10);
    EXPECT_EQ(current(), "Other");
    EXPECT_FALSE(op->isDone());
}

} // namespace

// A scene loaded again is built from its kept parse, but an edited file, or one that broke or
// went away since, is read afresh.
TEST_F(SceneManagerTest, ASceneLoadedAgainSeesItsFileAsItIsNow) {
    // The first load of B gives the manager a parse to keep; going back to A afterwards makes the
    // next load of B a real one.
    ASSERT_EQ(engine.loadSceneNow(1), "");
    EXPECT_EQ(probe()->label, "B");
    ASSERT_EQ(engine.loadSceneNow(0), "");

    std::ofstream(dir_ / "B.json") << R"({"scene": "B", "objects": [{"name": "Probe", "components": [)"
                                   << R"({"type": "Recorder", "fields": {"label": "B edited"}}]}]})";
    ASSERT_EQ(engine.loadSceneNow(1), "");
    EXPECT_EQ(probe()->label, "B edited");

    // A lone brace does not parse. The last good parse of B must not be used in its place, or the
    // author of the file would not learn that it is broken.
    std::ofstream(dir_ / "B.json") << "{";
    EXPECT_THAT(engine.loadSceneNow(1), HasSubstr("B.json"));
    // The same holds for a file that is gone: the load reports it and does not fall back on what
    // was read earlier.
    fs::remove(dir_ / "B.json");
    EXPECT_THAT(engine.loadSceneNow(1), HasSubstr("cannot read"));
}
