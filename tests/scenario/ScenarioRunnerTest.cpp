/*
 * Runs small scenarios and checks the status and message they end with. The runner's tests write a
 * build list and its scenes into a folder of their own, then hand the runner a document in memory
 * or a file; a registered probe component supplies the field, static and operation that the steps
 * read, set and call. From there the tests cover rejected documents, frame counts, state carried
 * from one scenario to the next, failure texts, batches and the trace. The log checks are driven
 * directly on an engine, without a runner, because their results depend on a cursor that moves
 * from check to check.
 */
#include "scenario/ScenarioRunner.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "scenario/ScenarioBatch.hpp"
#include "scenario/ScenarioChecks.hpp"

// A component that counts its ticks and writes what it is told to the log.
namespace scenario_test {
// The three values live for different times: ticks and speed belong to one loaded object and start
// afresh with each load, while counter belongs to the process and has to be put back by the
// runner.
class ScenarioProbe : public platform::LogicComponent {
    FS_COMPONENT(ScenarioProbe)
  public:
    static int counter;
    int ticks = 0;
    float speed = 1.5f;

    // The names given here are the ones scenario steps and scene files use, so renaming one breaks
    // the JSON texts below. A field left out would be reported as not existing, like "sped" in the
    // failure cases.
    void describe(platform::FieldVisitor& v) override {
        v.runtime("ticks", ticks);
        v.scene("speed", speed);
    }
    void onTick() override { ++ticks; }
    // Its single text parameter is what the invalid calls are judged against: no argument and the
    // number 3 are both refused.
    void Say(std::string line) { log(line); }
};
int ScenarioProbe::counter = 0;
} // namespace scenario_test

using scenario_test::ScenarioProbe;
// Steps reach Say through the name registered here, and the static as "ScenarioProbe.counter".
FS_REGISTER_COMPONENT(ScenarioProbe, platform::op<&ScenarioProbe::Say>("Say"))
FS_REGISTER_STATIC(ScenarioProbe, counter)

namespace {

using nlohmann::json;
using platform::ScenarioOutcome;
using Status = platform::ScenarioOutcome::Status;
namespace fs = std::filesystem;

// `base` with the keys of `extra` added.
json with(json base, const json& extra) {
    // A key present in both takes the value of extra, which is how a call on Probe is turned into
    // one on Hidden. The base comes in by value, so the shared probe description stays as it was.
    base.update(extra);
    return base;
}

// Replaces what the file held. The stream closes on return, so the text is on its way to the file
// before a runner reads it.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream f(p);
    f << text;
}

// A folder with a two-scene build list: "Probe" (a probe and an inactive object) and "Empty".
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        // The process id keeps test programs running side by side apart, and the serial number
        // does the same for tests within one process.
        dir_ =
            fs::temp_directory_path() / ("fs-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(dir_);
        writeFile(dir_ / "build.json", R"({"scenes": [{"name": "Probe", "file": "probe.json"},
                                                      {"name": "Empty", "file": "empty.json"}]})");
        // The file gives no speed, so a freshly loaded probe has the 1.5 of its class. Hidden has
        // no components, which the failing call on it relies on.
        writeFile(dir_ / "probe.json", R"({"scene": "Probe", "objects": [
            {"name": "Probe", "components": [{"type": "ScenarioProbe"}]},
            {"name": "Hidden", "active": false}]})");
        writeFile(dir_ / "empty.json", R"({"scene": "Empty", "objects": []})");
    }
    void TearDown() override {
        // With an error code a failed removal does not throw, so cleaning up cannot fail a test
        // that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A scenario over the folder's build list with these steps (and header keys).
    ScenarioOutcome run(const json& steps, json header = json::object()) {
        // The list is named relative to the scenario, so the path handed over with the document
        // decides where it is found. Both keys are set last and replace any the caller's header
        // holds.
        header["scenes"] = "build.json";
        header["steps"] = steps;
        return runner_.runJson(header, file());
    }
    // A document run from memory needs no file at this path; it serves to resolve relative names
    // and to open the messages.
    fs::path file() const { return dir_ / "t.scenario.json"; }

    fs::path dir_;
    // The default build list does not exist, so a scenario that loads a scene succeeds only
    // through its own "scenes" key.
    platform::ScenarioRunner runner_{"/nonexistent/build.json"};
};

TEST_F(ScenarioRunnerTest, InvalidScenariosNameTheFileAndTheStep) {
    const json probeCall = {{"object", "Probe"}, {"component", "ScenarioProbe"}};
    struct Case {
        json doc;
        std::string message;
    };
    // In these braces a list made up of pairs that each start with a text becomes a JSON object,
    // and any other list an array, so one level of braces more or less changes the document. An
    // empty array has to be spelled json::array(). The call cases load no scene: operation and
    // argument are judged by the component's type alone.
    const Case cases[] = {
        {{{"steps", {{{"frames", 1}}, {{"jump", 3}}}}}, "step 2 (jump): unknown step \"jump\""},
        {{{"steps", {{{"frames", 1}, {"seconds", 1}}}}}, "step 1: a step is an object with one key"},
        {{{"steps", {{{"press", 3}}}}}, "step 1 (press): the object path must be a non-empty text"},
        {{{"steps", {{{"frames", 2.5}}}}}, "step 1 (frames): the frame count: 2.5 is not a whole number"},
        {{{"steps", {{{"seconds", -1}}}}}, "step 1 (seconds): the seconds must not be negative"},
        {{{"steps", {{{"load", "Nowhere"}}}}}, "step 1 (load): scene \"Nowhere\" is not in the build list"},
        {{{"steps", {{{"load", 2}}}}}, "step 1 (load): build index 2 is not in the build list"},
        {{{"steps", {{{"expect", {{"active", "Probe"}}}}}}}, "step 1 (expect active): needs \"is\""},
        {{{"steps", {{{"expect", {{"active", "Probe"}, {"is", true}, {"within", 1}}}}}}},
         "step 1 (expect active): unknown key \"within\""},
        {{{"steps", {{{"expect", {{"scene", "Probe"}, {"timescale", 1}}}}}}}, "names two checks"},
        {{{"steps", {{{"expect", {{"store", "K"}, {"int", 1}, {"absent", true}}}}}}}, "takes one of"},
        {{{"steps", {{{"expect", {{"ads", {{"shown", 1}}}}}}}}}, "step 1 (expect ads): \"ads\" unknown key \"shown\""},
        {{{"steps", {{{"call", with(probeCall, {{"op", "Say"}})}}}}},
         "step 1 (call): ScenarioProbe.Say takes an argument (text)"},
        {{{"steps", {{{"call", with(probeCall, {{"op", "Say"}, {"arg", 3}})}}}}},
         "\"arg\" of ScenarioProbe.Say must be a text"},
        {{{"steps", {{{"call", with(probeCall, {{"op", "Jump"}})}}}}},
         "step 1 (call): ScenarioProbe has no operation named \"Jump\""},
        {{{"steps", {{{"call", {{"object", "P"}, {"component", "Nope"}, {"op", "Say"}}}}}}},
         "no component type named \"Nope\""},
        {{{"steps", {{{"touch", {{{"id", 0}, {"x", 1}, {"y", 2}, {"phase", "Pressed"}}}}}}}},
         "step 1 (touch): touch 0: \"phase\" must be one of"},
        {{{"steps", {{{"button", {{"Fire", "pressed"}}}}}}}, "step 1 (button): \"Fire\" must be \"down\" or \"up\""},
        {{{"steps", json::array()}, {"stepz", 1}}, "unknown header key \"stepz\""},
        {{{"steps", json::array()}, {"statics", {{"No.such", 1}}}}, "statics: no static named \"No.such\""},
        {{{"steps", json::array()}, {"statics", {{"ScenarioProbe.counter", 1.5}}}},
         "statics: ScenarioProbe.counter expects a 32-bit whole number"},
        {{{"steps", json::array()}, {"seed", -1}}, "seed: expects a whole number from 0 to 4294967295"},
        {{{"steps", json::array()}, {"store", {{"K", 3}}}}, "store: \"K\": expects {\"int\": n} or {\"float\": x}"},
        {{{"steps", json::array()}, {"frame", 0}}, "frame: the real step must be above 0"},
        {{{"name", "no steps"}}, "\"steps\" must be an array"},
    };
    for (const auto& c : cases) {
        json doc = c.doc;
        doc["scenes"] = "build.json";
        ScenarioOutcome outcome = runner_.runJson(doc, file());
        EXPECT_EQ(outcome.status, Status::Invalid) << doc.dump();
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << doc.dump() << "\n  gave: " << outcome.message;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // description opens with the file's path.
        EXPECT_EQ(outcome.describe().rfind(file().string() + ": ", 0), 0u) << outcome.describe();
    }
}

TEST_F(ScenarioRunnerTest, UnreadableFilesAreToldApartFromInvalidOnes) {
    writeFile(dir_ / "broken.scenario.json", R"({"steps": [)");
    writeFile(dir_ / "nolist.scenario.json", R"({"scenes": "missing/build.json", "steps": []})");
    writeFile(dir_ / "twice.scenario.json", "{\"steps\": [{\"frames\": 1}],\n \"steps\": []}");
    struct Case {
        fs::path file;
        std::string message;
    };
    const Case cases[] = {
        {dir_ / "absent.scenario.json", "cannot read"},
        {dir_ / "broken.scenario.json", "line 1"},
        {dir_ / "nolist.scenario.json", "scenes: cannot read"},
        {dir_ / "twice.scenario.json", "line 2, column 2: the key \"steps\" is given twice in one object"},
    };
    for (const auto& c : cases) {
        ScenarioOutcome outcome = runner_.runFile(c.file);
        EXPECT_EQ(outcome.status, Status::Unreadable) << c.file;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.describe().find(c.file.filename().string()), std::string::npos) << outcome.describe();
    }
}

TEST(ScenarioFrames, SecondsRoundUpToWholeFramesWithATolerance) {
    struct Case {
        double seconds, frame;
        long long frames;
    };
    // Dividing decimal fractions can land a hair above a whole number, and plain rounding up would
    // then add a frame. So 0.4 s at a sixtieth stays 24, while 0.41 s is 24.6 frames and gives 25.
    // The tolerance is narrow: 0.30001 s at 0.1 is 3.0001 frames and already gives 4. Zero seconds
    // run no frame.
    const Case cases[] = {
        {0.4, 1.0 / 60.0, 24},  {0.41, 1.0 / 60.0, 25}, {1.0 / 60.0, 1.0 / 60.0, 1},
        {0.001, 1.0 / 60.0, 1}, {9.9, 1.0 / 60.0, 594}, {0.0, 1.0 / 60.0, 0},
        {0.3, 0.1, 3},          {0.30001, 0.1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::framesFor(c.seconds, c.frame), c.frames) << c.seconds << " s at " << c.frame;
}

TEST_F(ScenarioRunnerTest, SecondsRunTheRoundedNumberOfFrames) {
    const json ticks = {{"object", "Probe"}, {"component", "ScenarioProbe"}, {"name", "ticks"}};
    // The ticks equal the frames asked for, 24 and then 24 + 3 = 27, so neither loading nor
    // checking may advance the game by a frame.
    ScenarioOutcome outcome = run({{{"load", "Probe"}},
                                   {{"seconds", 0.4}},
                                   {{"expect", {{"field", ticks}, {"is", 24}}}},
                                   {{"frames", 3}},
                                   {{"expect", {{"field", ticks}, {"is", 27}}}}});
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
    // A real step of 0.0125 from the header turns 0.05 s into 4 frames. The count starts again
    // from 0, as the load makes a new probe.
    outcome =
        run({{{"load", 0}}, {{"seconds", 0.05}}, {{"expect", {{"field", ticks}, {"is", 4}}}}}, {{"frame", 0.0125}});
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

TEST_F(ScenarioRunnerTest, EachScenarioStartsFromAFreshProcessState) {
    // The header's static and store value must be in place before the first step, which already
    // reads the 5. The scenario ends with the counter at 7, a stored K and time stopped, three
    // things the next one must not see.
    ScenarioOutcome first = run({{{"expect", {{"static", "ScenarioProbe.counter"}, {"is", 5}}}},
                                 {{"set", {{"static", "ScenarioProbe.counter"}, {"value", 7}}}},
                                 {{"expect", {{"static", "ScenarioProbe.counter"}, {"is", 7}}}},
                                 {{"expect", {{"store", "K"}, {"int", 3}}}},
                                 {{"timescale", 0}}},
                                {{"statics", {{"ScenarioProbe.counter", 5}}}, {"store", {{"K", {{"int", 3}}}}}});
    ASSERT_TRUE(first.passed()) << first.describe();
    EXPECT_EQ(ScenarioProbe::counter, 0) << "a scenario leaves the statics as it found them";
    // The last step is meant to fail. A failure reported at step 4 shows that the three checks
    // before it were run and held, which a bare pass would show less plainly.
    ScenarioOutcome second = run({{{"expect", {{"static", "ScenarioProbe.counter"}, {"is", 0}}}},
                                  {{"expect", {{"store", "K"}, {"absent", true}}}},
                                  {{"expect", {{"timescale", 1}}}},
                                  {{"expect", {{"log", "never written"}}}}});
    EXPECT_EQ(second.status, Status::Failed);
    EXPECT_EQ(second.message.rfind("step 4 (expect log):", 0), 0u) << second.message;
}

// The runner keeps the scene files it parsed for the next scenario: what one scenario changes in
// its scene never reaches the next, and a file edited (or broken) in between is read as it is now.
TEST_F(ScenarioRunnerTest, ScenesKeptBetweenScenariosAreTheirFilesAsTheyAreNow) {
    const json speed = {{"object", "Probe"}, {"component", "ScenarioProbe"}, {"name", "speed"}};
    // Each call is a scenario of its own that loads the scene again, so it sees what the runner
    // kept or read anew, not the previous scenario's objects.
    auto speedIs = [&](double value) {
        return run({{{"load", "Probe"}}, {{"expect", {{"field", speed}, {"is", value}}}}});
    };
    ScenarioOutcome outcome =
        run({{{"load", "Probe"}},
             {{"set", {{"object", "Probe"}, {"component", "ScenarioProbe"}, {"field", "speed"}, {"value", 9}}}},
             {{"expect", {{"field", speed}, {"is", 9}}}}});
    ASSERT_TRUE(outcome.passed()) << outcome.describe();
    outcome = speedIs(1.5);
    EXPECT_TRUE(outcome.passed()) << "the last scenario's change leaked: " << outcome.describe();

    // The file is rewritten right after a run that used it, so the runner has to notice a change
    // made only moments later.
    writeFile(dir_ / "probe.json", R"({"scene": "Probe", "objects": [
        {"name": "Probe", "components": [{"type": "ScenarioProbe", "fields": {"speed": 4}}]}]})");
    outcome = speedIs(4);
    EXPECT_TRUE(outcome.passed()) << "an edited scene was served from before the edit: " << outcome.describe();

    // The text is 31 characters long and stops inside the array, so the error is placed just past
    // its end, at column 32.
    writeFile(dir_ / "probe.json", R"({"scene": "Probe", "objects": [)");
    // The second round shows that a broken file is reported again, and that neither the scene kept
    // from before nor a half-read one takes its place. The status is Failed because the scene file
    // is read by the load step, while the scenario is running.
    for (int i = 0; i < 2; ++i) {
        outcome = speedIs(4);
        EXPECT_EQ(outcome.status, Status::Failed);
        EXPECT_NE(outcome.message.find((dir_ / "probe.json").string() + ": line 1, column 32"), std::string::npos)
            << outcome.message;
    }

    // Index 0 was Probe in the old list and is Empty in this one, so loading by index tells which
    // list was used.
    writeFile(dir_ / "build.json", R"({"scenes": [{"name": "Empty", "file": "empty.json"}]})");
    outcome = run({{{"load", 0}}, {{"expect", {{"scene", "Empty"}}}}});
    EXPECT_TRUE(outcome.passed()) << "an edited build list was served from before the edit: " << outcome.describe();
}

TEST_F(ScenarioRunnerTest, FailingStepsSayWhatWasExpectedAndFound) {
    const json probe = {{"object", "Probe"}, {"component", "ScenarioProbe"}};
    struct Case {
        json step;
        std::string message;
    };
    // An empty message marks a step that has to pass. The speed is 1.5, so a check for 1.6 fails
    // by itself but passes with "within" 0.2, the difference being 0.1. The clicks pass although
    // the scene holds no GUI: a click on nothing is no failure.
    const Case cases[] = {
        {{{"expect", {{"active", "Hidden"}, {"is", true}}}},
         "step 3 (expect active): expected Hidden active true, found false"},
        {{{"expect", {{"scene", "Empty"}}}}, "step 3 (expect scene): expected the scene \"Empty\", found \"Probe\""},
        {{{"expect", {{"exists", "Nope"}, {"is", true}}}}, "expected an object at Nope, found none"},
        {{{"expect", {{"field", with(probe, {{"name", "speed"}})}, {"is", 1.6}}}},
         "expected Probe ScenarioProbe.speed to be 1.6, found 1.5"},
        {{{"expect", {{"field", with(probe, {{"name", "speed"}})}, {"is", 1.6}, {"within", 0.2}}}}, ""},
        {{{"expect", {{"field", with(probe, {{"name", "sped"}})}, {"is", 1}}}},
         "ScenarioProbe has no field named \"sped\""},
        {{{"expect", {{"store", "K"}, {"int", 1}}}}, "expected the int 1 under \"K\", found no value"},
        {{{"expect", {{"count", {{"tag", "Enemy"}}}, {"is", 2}}}},
         "expected 2 active objects tagged \"Enemy\", found 0"},
        {{{"expect", {{"quit", true}}}}, "expected the application to have quit, found it running"},
        {{{"press", "Nope"}}, "step 3 (press): no object at Nope"},
        {{{"press", "Probe"}}, "step 3 (press): Probe has no UIButton to press"},
        {{{"slider", {{"path", "Probe"}, {"value", 1}}}}, "step 3 (slider): Probe has no UISlider or UIScrollBar"},
        {{{"call", with(probe, {{"object", "Hidden"}, {"op", "Say"}, {"arg", "x"}})}},
         "step 3 (call): Hidden has no ScenarioProbe"},
        {{{"set", with(probe, {{"field", "speed"}, {"value", "fast"}})}},
         "step 3 (set): cannot set ScenarioProbe.speed"},
        {{{"shoot", {{"at", "Probe"}}}}, "step 3 (shoot): Probe has no collider to shoot at"},
        {{{"click", {{"gui", "Resume"}}}}, ""},
        {{{"click", {10, 10}}}, ""},
        {{{"expect", {{"gui", "Pause"}}}},
         "expected \"Pause\" drawn by the immediate GUI in the last frame, found it not drawn"},
        {{{"expect", {{"gui", "Pause"}, {"is", false}}}}, ""},
        {{{"expect", {{"enabled", probe}, {"is", false}}}}, "expected Probe ScenarioProbe enabled false, found true"},
        {{{"expect", {{"log", "never written"}, {"count", 0}}}}, ""},
        {{{"expect", {{"log", "never written"}, {"count", 1}}}},
         "step 3 (expect log): expected 1 log line \"never written\" from log line 1 on, found 0"},
    };
    for (const auto& c : cases) {
        // The load and the frame come first, which makes the step under test number 3 in the
        // messages. The frame also gives the GUI checks a last frame to look at.
        ScenarioOutcome outcome = run({{{"load", "Probe"}}, {{"frames", 1}}, c.step});
        if (c.message.empty()) {
            EXPECT_TRUE(outcome.passed()) << c.step.dump() << ": " << outcome.message;
            continue;
        }
        EXPECT_EQ(outcome.status, Status::Failed) << c.step.dump();
        EXPECT_NE(outcome.message.find(c.message), std::string::npos)
            << c.step.dump() << "\n  gave: " << outcome.message;
    }
}

TEST_F(ScenarioRunnerTest, AQuitStopsTheGame) {
    const json ticks = {{"object", "Probe"}, {"component", "ScenarioProbe"}, {"name", "ticks"}};
    // Steps after the quit are still carried out, but their frames no longer tick the game: the
    // count stays at 2 where 5 more frames would have made it 7.
    ScenarioOutcome outcome = run({{{"load", "Probe"}},
                                   {{"frames", 2}},
                                   {{"quit", true}},
                                   {{"expect", {{"quit", true}}}},
                                   {{"frames", 5}},
                                   {{"expect", {{"field", ticks}, {"is", 2}}}}});
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

// A batch over files and folders: one line a scenario in name order, the closing line, the status.
TEST_F(ScenarioRunnerTest, ABatchPrintsALineEachThenTheTotalsAndTheStatus) {
    fs::create_directories(dir_ / "suite" / "b");
    fs::create_directories(dir_ / "none");
    // The steps go in as raw JSON text, while name and list are put between quotes without
    // escaping, so neither may contain a quote or a backslash.
    auto scenario = [](const std::string& name, const std::string& list, const std::string& steps) {
        return R"({"name": ")" + name + R"(", "scenes": ")" + list + R"(", "steps": )" + steps + "}";
    };
    // Each scenario names the build list relative to its own folder, one level up here and two for
    // the one in b. The files are written out of name order, so the order they were created in
    // cannot produce the expected output.
    writeFile(dir_ / "suite" / "z.scenario.json", scenario("z passes", "../build.json", R"([{"load": "Probe"}])"));
    writeFile(dir_ / "suite" / "b" / "a.scenario.json",
              scenario("b/a fails", "../../build.json", R"([{"load": "Probe"}, {"expect": {"scene": "Empty"}}])"));
    writeFile(dir_ / "suite" / "a.scenario.json", scenario("a passes", "../build.json", "[]"));
    writeFile(dir_ / "suite" / "notes.json", "not a scenario, not looked at");
    // This one lies outside the suite folder, so a run over the suite does not count it.
    writeFile(dir_ / "bad.scenario.json", scenario("bad", "build.json", R"([{"jump": 1}])"));

    struct Case {
        std::vector<fs::path> paths;
        std::string output;
        int status;
    };
    // The text stops before the line's end because it is compared as the start of the output; the
    // rest of the failure report and the scenario after it may follow.
    const std::string failLine = "FAIL b/a fails: " + (dir_ / "suite" / "b" / "a.scenario.json").string() +
                                 ": step 2 (expect scene): expected the scene \"Empty\", found \"Probe\"\n" +
                                 "    in the scene \"Probe\"";
    // The status is 0 when all pass, 1 after a failure and 2 after an invalid scenario, and it
    // stays 2 when a passing one comes later. A folder without scenarios is invalid too, so a
    // mistyped path cannot look like a success.
    const Case cases[] = {
        {{dir_ / "suite"}, "ok   a passes\n" + failLine, 1},
        {{dir_ / "suite" / "z.scenario.json"}, "ok   z passes\n1 passed, 0 failed\n", 0},
        {{dir_ / "bad.scenario.json", dir_ / "suite" / "a.scenario.json"},
         "INVALID bad: " + (dir_ / "bad.scenario.json").string() + ": step 1 (jump): unknown step \"jump\"",
         2},
        {{dir_ / "none"}, "INVALID " + (dir_ / "none").string() + ": no *.scenario.json files below", 2},
        // Named by its file, which the message names already: the file shows once.
        {{dir_ / "absent.scenario.json"}, "INVALID cannot read " + (dir_ / "absent.scenario.json").string(), 2},
    };
    for (const auto& c : cases) {
        platform::ScenarioBatch batch(runner_);
        std::ostringstream out;
        for (const auto& p : c.paths) batch.run(p, out);
        // The totals are printed here, so finish has to come after the last path has run.
        batch.finish(out);
        EXPECT_EQ(out.str().rfind(c.output, 0), 0u) << out.str();
        EXPECT_EQ(batch.exitStatus(), c.status) << out.str();
        // The invalid count appears only when it is above zero. For the suite folder the line
        // reads "2 passed, 1 failed".
        std::string totals = std::to_string(batch.passed()) + " passed, " + std::to_string(batch.failed()) + " failed";
        if (batch.invalid() > 0) totals += ", " + std::to_string(batch.invalid()) + " invalid";
        EXPECT_TRUE(out.str().ends_with(totals + "\n")) << out.str();
    }
}

// -v traces the steps, the scene changes and the diagnostic lines as they come; a failure keeps
// the scene and the last diagnostic lines.
TEST_F(ScenarioRunnerTest, VerboseTracesStepsScenesAndLogLinesAndAFailureKeepsWhereItStood) {
    writeFile(dir_ / "t.scenario.json", R"({"scenes": "build.json", "steps": [{"load": "Probe"},
        {"call": {"object": "Probe", "component": "ScenarioProbe", "op": "Say", "arg": "hello"}},
        {"expect": {"scene": "Empty"}}]})");
    std::ostringstream trace;
    // A runner of its own takes the trace, since the stream is local to this test and the runner
    // keeps a pointer to it.
    platform::ScenarioRunner runner(dir_ / "build.json");
    runner.setTrace(&trace);
    const platform::ScenarioOutcome outcome = runner.runFile(dir_ / "t.scenario.json");
    const std::string t = trace.str();
    const auto step1 = t.find("  step 1: {\"load\"");
    const auto scene = t.find("    scene \"Probe\"");
    const auto step2 = t.find("  step 2: {\"call\"");
    const auto said = t.find("    log: hello");
    ASSERT_NE(step1, std::string::npos) << t;
    EXPECT_LT(step1, scene) << t;
    EXPECT_LT(scene, step2) << t;
    EXPECT_LT(step2, said) << t;
    // The comparisons above do not cover a missing log line: npos is the largest position, so
    // step2 would still compare as less than said.
    EXPECT_NE(said, std::string::npos) << t;

    EXPECT_EQ(outcome.status, platform::ScenarioOutcome::Status::Failed);
    EXPECT_EQ(outcome.scene, "Probe");
    ASSERT_FALSE(outcome.lastLog.empty());
    // The failing check writes nothing to the log after the probe, so the probe's line is the last
    // one kept.
    EXPECT_EQ(outcome.lastLog.back(), "hello");
    EXPECT_LE(outcome.lastLog.size(), platform::ScenarioRunner::kLastLogLines);
}

// Log checks read the engine's log from where the previous one stopped.
class ScenarioLogChecks : public ::testing::Test {
  protected:
    // An empty text means the check held; otherwise the text is the failure message.
    std::string check(const json& expect) { return checks_.check(expect); }
    void write(std::initializer_list<const char*> lines) {
        for (const char* l : lines) engine_.log().write(l);
    }
    // The engine has to be declared before the checks: members are built in this order, and the
    // checks are constructed from it.
    platform::Engine engine_;
    platform::ScenarioChecks checks_{engine_};
};

TEST_F(ScenarioLogChecks, ConsecutiveChecksMatchLinesInOrder) {
    write({"a", "b", "a"});
    EXPECT_EQ(check({{"log", "a"}}), "");
    EXPECT_EQ(checks_.logCursor(), 1u);
    EXPECT_EQ(check({{"log", "a"}}), "") << "the second a, after the b";
    EXPECT_EQ(checks_.logCursor(), 3u);
    EXPECT_NE(check({{"log", "b"}}), "") << "the only b came before the line the last check stopped at";
    write({"b"});
    EXPECT_EQ(check({{"log", "b"}}), "");
}

TEST_F(ScenarioLogChecks, CountAndNologLookUpToNowAndStopThere) {
    write({"a", "x", "a"});
    // A count has to read all there is before it can answer, so it moves the cursor to the end,
    // here 3, and the check after it sees nothing.
    EXPECT_EQ(check({{"log", "a"}, {"count", 2}}), "");
    EXPECT_EQ(checks_.logCursor(), 3u);
    EXPECT_EQ(check({{"nolog", "a"}}), "") << "nothing written since";
    write({"a"});
    EXPECT_EQ(check({{"log", "a"}, {"count", 1}}), "");
    write({"a", "a"});
    EXPECT_EQ(check({{"log", "a"}, {"count", 1}}), "expected 1 log line \"a\" from log line 5 on, found 2");
    write({"y", "a"});
    EXPECT_EQ(check({{"nolog", "a"}}), "expected no log line \"a\" from log line 7 on, found 1 (first at line 8)");
    EXPECT_EQ(check({{"log", "a"}, {"count", 0}}), "");
}

TEST_F(ScenarioLogChecks, AMissShowsTheLinesItLookedAt) {
    write({"one", "two"});
    // Unlike a count or "nolog", a plain check that finds no match leaves the cursor where it was,
    // so the lines it looked at can still be matched by a later check.
    EXPECT_EQ(check({{"log", "three"}}),
              "expected the log line \"three\" from log line 1 on, found none among 2 lines (last: \"one\" | \"two\")");
    EXPECT_EQ(checks_.logCursor(), 0u) << "a failed check moves nothing";
}

} // namespace
