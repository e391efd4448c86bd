// `fieldstrike playtest` over the bundled scenes with level 2's countdown cut to three seconds, so
// that it is lost on time: the same attempt gives the same line alone or among many with any
// number of workers, a worker that crashes or hangs costs its attempt only, bad input runs
// nothing, merge and compare.

#include "fieldstrike/PlaytestCommand.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fieldstrike/PlaytestRecord.hpp"
#include "fieldstrike/PlaytestStats.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the playtest command inside the test process, while the attempts themselves are played by
// worker processes, either the real binary or a shell script put in its place. The fixture gives
// each test a scratch folder with its own edited copy of the scenes; a test calls playtest(),
// checks the exit code and messages, then reads the results file back through lines(). Results are
// compared by attempt key, so the order in which workers finish does not matter. The compare test
// writes its own records instead of playing, and the interval test needs no fixture at all.
const fs::path kBundled = FS_DEFAULT_SCENES;

class PlaytestTest : public ::testing::Test {
  protected:
    // The process id and test name in the folder's name keep tests running side by side apart.
    // Clearing it first removes what an earlier process with the same id may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fs-playtest-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        worker_.program = FS_BINARY;
        // The bundled scenes, level 2 to be played in three seconds.
        scenes_ = dir_ / "scenes";
        // The scenes are copied because one is edited below; the bundled folder stays as it is for
        // the other tests.
        fs::copy(kBundled, scenes_, fs::copy_options::recursive);
        std::ifstream in(scenes_ / "gameplay.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        // Closed before the same path is opened for writing further down.
        in.close();
        // Objects without components are skipped. The list of times counts from zero, so index 1
        // is level 2. If no TimeController were found nothing would change, and the checks for
        // "time up" at level 2 would be the ones to fail.
        for (auto& object : scene["objects"])
            if (object.contains("components"))
                for (auto& c : object["components"])
                    if (c.value("type", "") == "TimeController") c["fields"]["timeToCompleteLevels"][1] = 3;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any worker opens it.
        std::ofstream(scenes_ / "gameplay.json") << scene.dump(1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the command's exit code: 0 when it did its work, 2 for bad input. Both buffers are
    // emptied first, so out_ and err_ hold the latest call only. The edited scenes go in front of
    // the arguments unless the call is a merge or compare, which must keep its word in first
    // place.
    int playtest(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        if (args.empty() || (args.front() != "merge" && args.front() != "compare"))
            args.insert(args.begin(), {"--scenes", scenes_.string()});
        return runPlaytest(args, scenes_, worker_, out_, err_, false);
    }
    // The lines of a results file by attempt.
    static std::map<std::string, std::string> lines(const fs::path& file) {
        // Uses EXPECT rather than ASSERT because a fatal assertion can only be used in a function
        // that returns void. A broken or repeated line therefore fails the test, but reading goes
        // on.
        std::map<std::string, std::string> out;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            PlaytestRecord r;
            EXPECT_EQ(readRecord(line, r), "") << line;
            EXPECT_EQ(out.count(r.key()), 0u) << "twice: " << line;
            out[r.key()] = line;
        }
        return out;
    }
    // A worker that stands in for the real one: `body` runs first in sh, with the real worker's
    // arguments; it then hands over to the real binary.
    void fakeWorker(const std::string& body) {
        // The script ends in exec, so the real binary takes over the same process and the parent
        // goes on watching the right one. A body that exits or execs something else never gets
        // that far.
        const fs::path script = dir_ / "worker.sh";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\nexec " << FS_BINARY << " \"$@\"\n";
        // The script is launched as a program, so it needs the execute bit, which a newly written
        // file does not have.
        fs::permissions(script, fs::perms::owner_all);
        worker_.program = script;
    }

    fs::path dir_, scenes_;
    WorkerCommand worker_;
    std::ostringstream out_, err_;
};

// --levels is a count from the first level on, not a level number, so each seed and skill gives
// two lines: 4 seeds x 2 skills x 2 levels make 16, one seed with one skill makes 2, and 6 x 2 x 2
// make 24.
TEST_F(PlaytestTest, AnAttemptIsTheSameLineAloneOrAmongManyWithAnyNumberOfWorkers) {
    const fs::path many = dir_ / "many.jsonl", alone = dir_ / "alone.jsonl", wide = dir_ / "wide.jsonl";
    ASSERT_EQ(playtest({"--seeds", "1-4", "--levels", "2", "--skill", "average,expert", "--jobs", "1", "--out",
                        many.string()}),
              0)
        << err_.str();
    EXPECT_NE(err_.str().find("playtest: 16 of 16 attempts"), std::string::npos) << err_.str();
    ASSERT_EQ(
        playtest({"--seeds", "3-3", "--levels", "2", "--skill", "expert", "--jobs", "1", "--out", alone.string()}), 0);
    // The skills come in the other order and five workers share the work, so neither the order of
    // the list nor the timing may leak into a line.
    ASSERT_EQ(playtest({"--seeds", "1-6", "--levels", "2", "--skill", "expert,average", "--jobs", "5", "--out",
                        wide.string()}),
              0);
    const auto m = lines(many), a = lines(alone), w = lines(wide);
    ASSERT_EQ(m.size(), 16u);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(w.size(), 24u);
    // The seeds of the smaller run are all in the wider one, so every key must be found; at()
    // throws on a missing one, which fails the test too.
    for (const auto& [key, line] : m) EXPECT_EQ(w.at(key), line) << key;
    for (const auto& [key, line] : a) EXPECT_EQ(m.at(key), line) << key;

    // Where the player walked and shot and the enemies fell, on the level it won; level 2 runs out
    // of time.
    int won = 0;
    for (const auto& [key, line] : m) {
        PlaytestRecord r;
        ASSERT_EQ(readRecord(line, r), "");
        // At least one point of the path for each full second played: the cast drops the fraction,
        // so 3.4 seconds ask for 3 points.
        EXPECT_GE(r.path.size(), static_cast<std::size_t>(r.time)) << line;
        if (r.level == 2) {
            EXPECT_FALSE(r.won) << line;
            EXPECT_EQ(r.reason, "time up") << line;
            // The limit in the record comes from the edited scene, which shows that the workers
            // played the copy and not the bundled level.
            EXPECT_NEAR(r.limit, 3.0, 1.01) << line;
        } else if (r.won) {
            ++won;
            EXPECT_FALSE(r.falls.empty()) << line;
            EXPECT_GE(r.shotsFrom.size(), r.falls.size()) << line;
        }
    }
    // Without at least one win the checks in the branch above would never have run, and the test
    // would pass without testing them.
    EXPECT_GT(won, 0);
    // The fields in the documented order.
    EXPECT_EQ(m.at("3 expert missions 1-1").rfind("{\"seed\":3,\"skill\":\"expert\",", 0), 0u);
}

// The script pads its arguments with spaces, so ' --seed 2 ' matches the whole number only. Seed 2
// kills its own shell; seed 3 replaces the shell with sleep, so that the process being watched is
// the one that hangs and stopping it leaves no child behind.
TEST_F(PlaytestTest, AWorkerThatCrashesOrHangsCostsItsAttemptOnly) {
    // Seed 2 dies of a segmentation fault, seed 3 never ends.
    fakeWorker("case \" $* \" in *' --seed 2 '*) kill -SEGV $$ ;; *' --seed 3 '*) exec sleep 60 ;; esac");
    // Long enough for a real attempt at level 1 under a sanitizer on a busy machine.
    worker_.wallSeconds = 15.0;
    const fs::path out = dir_ / "out.jsonl";
    const auto start = std::chrono::steady_clock::now();
    // The exit code is 0 although two attempts go wrong: a lost worker is a result to record, not
    // a failure of the command.
    ASSERT_EQ(playtest({"--seeds", "1-4", "--levels", "1", "--skill", "novice", "--jobs", "2", "--out", out.string()}),
              0)
        << err_.str();
    // The sleep alone lasts 60 seconds, so finishing sooner shows that the hanging worker was
    // stopped at its limit of 15 and not waited for.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
    const auto l = lines(out);
    // Failed attempts get a line as well, so four seeds must give four lines.
    ASSERT_EQ(l.size(), 4u);
    std::map<std::uint32_t, PlaytestRecord> bySeed;
    for (const auto& [key, line] : l) {
        PlaytestRecord r;
        ASSERT_EQ(readRecord(line, r), "");
        bySeed[r.seed] = r;
    }
    EXPECT_EQ(bySeed[2].reason, "crashed");
    EXPECT_EQ(bySeed[3].reason, "timed out");
    EXPECT_FALSE(bySeed[2].won || bySeed[3].won);
    // The others were played as usual.
    for (std::uint32_t seed : {1u, 4u}) {
        EXPECT_NE(bySeed[seed].reason, "crashed");
        EXPECT_NE(bySeed[seed].reason, "timed out");
        EXPECT_FALSE(bySeed[seed].path.empty());
    }
}

TEST_F(PlaytestTest, BadInputIsNamedAndRunsNothing) {
    // Any worker that starts leaves this file behind, so its absence at the end shows that every
    // case was turned down before the first launch.
    fakeWorker("touch " + (dir_ / "ran").string());
    fs::create_directories(dir_ / "folder");
    const std::string missing = (dir_ / "no" / "such.jsonl").string();
    // Each row pairs the arguments with a part of the message they must give. The long upper
    // bound, 99999999999, does not fit a 32-bit seed and has to be refused as a bad range, not
    // wrapped round to a small number.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--seeds", "9-3"}, "--seeds 9-3 is reversed"},
        {{"--seeds", "3-"}, "--seeds expects a range A-B"},
        {{"--seeds", ""}, "--seeds needs a value"},
        {{"--seeds", "1-99999999999"}, "--seeds expects a range A-B"},
        {{"--jobs", "0"}, "--jobs expects a number of workers from 1"},
        {{"--skill", "pro"}, "--skill: unknown skill \"pro\""},
        {{"--skill", "novice,,expert"}, "--skill has an empty name"},
        {{"--skill", "expert,expert"}, "--skill names \"expert\" twice"},
        {{"--levels", "11"}, "--levels expects a level from 1 to 10"},
        {{"--out", missing}, "--out: there is no folder"},
        {{"--report", (dir_ / "folder").string()}, "is a folder, not a file"},
        {{"--out", "/proc/version"}, "--out: cannot write /proc/version"},
        {{"--sead", "1"}, "unknown option --sead"},
    };
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(playtest(args), 2) << args[0];
        EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("usage: fieldstrike playtest"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir_ / "ran"));
    EXPECT_FALSE(fs::exists(missing));
}

// The first two files split seeds 1 to 5 between them and the third plays them all in one go, so
// the merge must equal it line for line.
TEST_F(PlaytestTest, MergeJoinsBatchesRunApartAsOneRunWouldHaveThem) {
    const fs::path a = dir_ / "a.jsonl", b = dir_ / "b.jsonl", whole = dir_ / "whole.jsonl";
    const fs::path merged = dir_ / "merged.jsonl", report = dir_ / "merged.html";
    for (const auto& [seeds, file] : {std::pair{"1-2", a}, {"3-5", b}, {"1-5", whole}})
        ASSERT_EQ(
            playtest({"--seeds", seeds, "--levels", "2", "--skill", "average", "--jobs", "3", "--out", file.string()}),
            0)
            << err_.str();
    // File a is given twice on purpose. It holds 2 seeds x 2 levels, which are the 4 repeated
    // attempts the message must count.
    ASSERT_EQ(
        playtest({"merge", a.string(), b.string(), a.string(), "--out", merged.string(), "--report", report.string()}),
        0)
        << err_.str();
    EXPECT_EQ(lines(merged), lines(whole));
    // The overlap (a given twice) is counted once, and said.
    EXPECT_NE(err_.str().find("4 attempt(s) appear in more than one file; the first is kept"), std::string::npos)
        << err_.str();
    std::ifstream in(report);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Five attempts, one for each seed: the file given twice must not raise the count to seven.
    EXPECT_NE(page.find("data-level=\"1-2\" data-skill=\"average\" data-attempts=\"5\" data-won=\"0\""),
              std::string::npos);
    EXPECT_NE(page.find("level 1-2: 100% of average attempts lose on time"), std::string::npos);
    // The page has to stand on its own: no scripts, and nothing loaded from or linked to
    // elsewhere.
    for (const char* outside : {"<script", "src=", "href=", "<link"}) EXPECT_EQ(page.find(outside), std::string::npos);

    // A file that is not results names its line.
    std::ofstream(dir_ / "bad.jsonl") << recordLine(PlaytestRecord{}) << "\n{\"seed\": 1}\n";
    EXPECT_EQ(playtest({"merge", (dir_ / "bad.jsonl").string(), "--out", merged.string()}), 2);
    EXPECT_NE(err_.str().find("bad.jsonl:2: field \"skill\" is missing"), std::string::npos) << err_.str();
}

TEST_F(PlaytestTest, CompareMarksTheChangesLargerThanChance) {
    // Level 1 goes from 4 wins in 20 to 18 in 20, level 2 from 10 to 11: only level 1 changed.
    const auto batch = [&](const fs::path& file, int wonOne, int wonTwo, double timeOne) {
        std::ofstream f(file);
        for (int level = 1; level <= 2; ++level)
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                // Each record starts as a loss, and the lowest seeds are then turned into wins:
                // with wonOne at 4, seeds 1 to 4 win, which is 20%. The reason is cleared for
                // those, since it says why an attempt was lost.
                PlaytestRecord r = failedAttempt(seed, "average", "missions", 1, level, "time up");
                r.won = static_cast<int>(seed) <= (level == 1 ? wonOne : wonTwo);
                if (r.won) r.reason.clear();
                r.limit = 60;
                // The spread by seed is the same in both batches, so the change at level 1 is
                // exactly 20 - 50 = -30. Level 2 ignores timeOne and must show a change of 0.
                r.time = level == 1 ? timeOne + seed % 3 : 30 + seed % 5;
                f << recordLine(r) << "\n";
            }
    };
    const fs::path before = dir_ / "before.jsonl", after = dir_ / "after.jsonl", report = dir_ / "compare.html";
    batch(before, 4, 10, 50);
    batch(after, 18, 11, 20);
    ASSERT_EQ(playtest({"compare", before.string(), after.string(), "--report", report.string()}), 0) << err_.str();
    std::ifstream in(report);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 18 of 20 less 4 of 20 is 0.90 - 0.20 = 0.70; at level 2 it is 0.55 - 0.50 = 0.05, too little
    // for 20 attempts to be marked.
    EXPECT_NE(page.find("data-level=\"1-1\" data-skill=\"average\" data-win-change=\"0.70\""), std::string::npos);
    EXPECT_NE(page.find("data-win-marked=\"yes\" data-time-change=\"-30.00\" data-time-marked=\"yes\""),
              std::string::npos);
    EXPECT_NE(page.find("data-level=\"1-2\" data-skill=\"average\" data-win-change=\"0.05\""), std::string::npos);
    EXPECT_NE(page.find("data-win-marked=\"no\" data-time-change=\"0.00\" data-time-marked=\"no\""), std::string::npos);
    EXPECT_NE(page.find("level 1-1, average: win rate up from 20% to 90%"), std::string::npos);
    EXPECT_NE(out_.str().find("level 1-1   average  won  20% ->  90% (+70 points"), std::string::npos) << out_.str();
    EXPECT_EQ(playtest({"compare", before.string()}), 2);
    EXPECT_NE(err_.str().find("compare takes two results files"), std::string::npos);
}

TEST(PlaytestStatsTest, IntervalsMatchTheirPublishedExamples) {
    // Wilson's interval of 0 and of 5 in 10; Newcombe's (1998) example: 56/70 against 48/80.
    const Interval none = wilson(0, 10), half = wilson(5, 10);
    EXPECT_NEAR(none.low, 0.0, 1e-4);
    EXPECT_NEAR(none.high, 0.2775, 1e-4);
    EXPECT_NEAR(half.low, 0.2366, 1e-4);
    EXPECT_NEAR(half.high, 0.7634, 1e-4);
    // The result is the second rate minus the first: 56/70 is 0.8 and 48/80 is 0.6, so the
    // interval lies around +0.2. Swapping the pairs would turn its sign.
    const Interval d = newcombe(48, 80, 56, 70);
    EXPECT_NEAR(d.low, 0.0524, 1e-4);
    EXPECT_NEAR(d.high, 0.3339, 1e-4);
    EXPECT_TRUE(d.excludesZero());
    // A rise from 5 to 6 in 10 is well within chance, so the interval has to include zero.
    EXPECT_FALSE(newcombe(5, 10, 6, 10).excludesZero());
    // With no attempts nothing is known about the rate, so the upper end must be 1 and not the NaN
    // that a division by zero would give.
    EXPECT_DOUBLE_EQ(wilson(0, 0).high, 1.0);
}

} // namespace
