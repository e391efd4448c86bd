// `fieldstrike play` over the bundled scenes, one level at a time: the bot starts where the level
// screen shows, wins level 1-1 from what it sees, repeats its transcript for a seed, records a
// run that holds only a player's steps and replays it; with the enemies' renderers switched off
// it sees nobody and loses. The report, the errors and the screen reading.

#include "fieldstrike/PlayCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bot/Screen.hpp"
#include "scenario/ScenarioRunner.hpp"

namespace fs = std::filesystem;

namespace {

// Drives the play command in-process through runPlay() and judges it by its exit status, its two
// text streams and the files it leaves. Each test has a scratch folder holding its save, so
// progress carries over from one play() to the next within a test but not between tests. The
// transcript serves as the reference: it is compared with a second run of the same seed and with
// the totals in the HTML report. The last test calls the bot's screen reading directly.
const fs::path kScenes = FS_DEFAULT_SCENES;

class PlayCommandTest : public ::testing::Test {
  protected:
    // The process id and test name keep tests running side by side out of each other's folder. The
    // folder is emptied first because an earlier process with the same id may have left one
    // behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fs-play-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `play` over `scenes` with a save of this test's own; returns the exit status.
    int play(std::vector<std::string> args, const fs::path& scenes = kScenes) {
        // The streams are emptied for each run, so they hold only the latest one's text; a test
        // that needs an earlier transcript has to copy it first.
        out_.str("");
        err_.str("");
        // The save is not removed here, so a second call goes on from the levels the first one
        // opened.
        args.insert(args.begin(), {"--scenes", scenes.string(), "--save", (dir_ / "save.json").string()});
        return runPlay(args, kScenes, out_, err_);
    }
    // The transcript without the lines that depend on the machine (wall time).
    std::string transcript() const {
        std::istringstream in(out_.str());
        std::string kept, line;
        while (std::getline(in, line))
            if (line.find("wall time") == std::string::npos) kept += line + "\n";
        return kept;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(PlayCommandTest, StartsWhereTheLevelScreenShowsWinsLevelOneAndRepeatsItsTranscript) {
    ASSERT_EQ(play({"--seed", "7", "--levels", "1"}), 0) << err_.str();
    const std::string first = transcript();
    std::size_t at = 0;
    for (const char* expected :
         {"mission group 1, up to level 1, skill expert", "seed 7\n", "] Mainmenu\n", "] ModeSelection\n",
          "] MissionOne\n", "the level screen shows level 1 open; playing from level 1", "] GamePlay: level 1-1\n",
          "] level 1-1 won: 6 kills", "summary: 1 of 1 level attempt(s) won; \"Tank1\" is now 2"}) {
        // Searching from the last match enforces the order of the lines. After a miss the position
        // stays where it was, so the remaining lines are still looked for.
        const std::size_t found = first.find(expected, at);
        EXPECT_NE(found, std::string::npos) << expected << "\nin order in\n" << first;
        if (found != std::string::npos) at = found;
    }
    // A second run starts where the level screen now shows the most: level 2.
    ASSERT_EQ(play({"--seed", "7", "--levels", "2", "--quiet"}), 0);
    EXPECT_NE(out_.str().find("\"Tank1\" is now 3"), std::string::npos) << out_.str();
    // The same seed and the same save give the same run.
    fs::remove(dir_ / "save.json");
    // With the save gone the bot starts from level 1 again; with it kept, the level screen would
    // show later levels open and the transcripts would differ.
    ASSERT_EQ(play({"--seed", "7", "--levels", "1"}), 0);
    EXPECT_EQ(transcript(), first);
}

TEST_F(PlayCommandTest, RecordHoldsOnlyAPlayersStepsAndReplays) {
    const fs::path record = dir_ / "run.scenario.json";
    ASSERT_EQ(play({"--seed", "11", "--levels", "1", "--record", record.string()}), 0) << err_.str();
    std::ifstream in(record);
    const nlohmann::json scenario = nlohmann::json::parse(in);
    const std::set<std::string> allowed{"load", "frames", "seconds", "touch", "key", "ads", "expect"};
    std::set<std::string> kinds;
    // A step is an object whose first key names its kind.
    for (const auto& step : scenario["steps"]) kinds.insert(step.begin().key());
    for (const std::string& kind : kinds) EXPECT_TRUE(allowed.count(kind)) << kind;
    EXPECT_TRUE(kinds.count("touch"));
    const platform::ScenarioOutcome outcome = platform::ScenarioRunner(kScenes / "build.json").runFile(record);
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

// Every enemy's renderers switched off (the units of the levels and the prefabs they spawn).
void hideEnemies(nlohmann::json& object) {
    if (object.is_object()) {
        const bool enemy = object.value("tag", "") == "Enemy";
        if (enemy) {
            // A lambda cannot call itself by name, so it is passed to itself as self. It hides the
            // whole subtree, since an enemy's child parts need not carry the tag themselves.
            const auto hideAll = [](auto& self, nlohmann::json& o) -> void {
                for (auto& c : o["components"])
                    if (c.value("type", "") == "Renderer") c["enabled"] = false;
                if (o.contains("children"))
                    for (auto& child : o["children"]) self(self, child);
            };
            hideAll(hideAll, object);
        }
        // The walk goes into every value, not just child lists, so enemies nested anywhere in the
        // scene are reached. Values that are neither objects nor arrays end it.
        for (auto& [key, value] : object.items()) hideEnemies(value);
    } else if (object.is_array()) {
        for (auto& value : object) hideEnemies(value);
    }
}

TEST_F(PlayCommandTest, EnemiesWhoseRenderersAreOffAreNeitherSeenNorShot) {
    const fs::path copy = dir_ / "scenes";
    fs::copy(kScenes, copy, fs::copy_options::recursive);
    std::ifstream in(copy / "gameplay.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    in.close();
    hideEnemies(scene);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the run reads it.
    std::ofstream(copy / "gameplay.json") << scene.dump(1);
    // A lost level still gives status 0: the run itself went through.
    ASSERT_EQ(play({"--seed", "7", "--levels", "1"}, copy), 0) << err_.str();
    const std::string text = out_.str();
    EXPECT_NE(text.find("level 1-1 lost (time up"), std::string::npos) << text;
    EXPECT_NE(text.find("lost (time up, gave up: nothing in sight"), std::string::npos) << text;
    // The colon matters: the summary line also has the word won, but only a level's own line has
    // it with a colon.
    EXPECT_EQ(text.find(" won:"), std::string::npos) << text;
    EXPECT_NE(text.find("0 kills, score 0, 149.0 s of 149.0 s (0 shots, 0 hits)"), std::string::npos) << text;
}

TEST_F(PlayCommandTest, ReportSumsUpEveryLevelAsTheTranscriptTellsIt) {
    const fs::path report = dir_ / "report.html";
    ASSERT_EQ(play({"--seed", "3", "--levels", "2", "--report", report.string()}), 0) << err_.str();
    std::ifstream in(report);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Self-contained: nothing fetched from elsewhere.
    for (const char* outside : {"<script", "src=", "href=", "<link"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // The transcript's level lines, summed up per level (a retry is a second attempt of it).
    const std::regex line(
        R"(level (\S+)( \(retry\))? (won|lost \([^)]*\)): (\d+) kills?, score \d+, ([\d.]+) s of [\d.]+ s \((\d+) shots?, (\d+) hits?\))");
    struct Sum {
        int attempts = 0, won = 0, shots = 0, hits = 0;
    };
    std::map<std::string, Sum> expected;
    // The regex iterators point into this string, so it has to be a named copy that outlives the
    // loop.
    const std::string text = out_.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        // A level's first line creates a zeroed sum and a retry adds to it: a loss with 5 shots
        // and 1 hit, then a win with 4 shots and 3 hits, give 2 attempts, 1 won, 9 shots and 4
        // hits.
        Sum& s = expected[(*it)[1].str()];
        ++s.attempts;
        s.won += (*it)[3].str() == "won" ? 1 : 0;
        s.shots += std::stoi((*it)[6].str());
        s.hits += std::stoi((*it)[7].str());
    }
    ASSERT_GE(expected.size(), 1u) << text;
    const std::regex row(
        R"re(<tr class="cell[^"]*" data-level="([^"]+)" data-skill="\w+" data-attempts="(\d+)" data-won="(\d+)"[^>]* data-shots="(\d+)" data-hits="(\d+)">)re");
    std::size_t rows = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
        const Sum& s = expected[(*it)[1].str()];
        EXPECT_EQ(std::stoi((*it)[2].str()), s.attempts) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[3].str()), s.won) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[4].str()), s.shots) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[5].str()), s.hits) << (*it)[1].str();
    }
    // Catches a level that has no row in the report, or more than one.
    EXPECT_EQ(rows, expected.size());
    // A map per level, drawn from the level scene, with the player's start on it.
    EXPECT_NE(page.find("<svg class=\"map\""), std::string::npos);
    EXPECT_NE(page.find("class=\"start\""), std::string::npos);
}

TEST_F(PlayCommandTest, WrongOptionsPrintTheUsageAndAnUnreadableSaveIsKeptAside) {
    // The first list spells out its type because the element type of the whole list is deduced
    // from it; the bare braces after it give none.
    for (std::vector<std::string> args : {std::vector<std::string>{"--sead", "1"},
                                          {"--mode", "racing"},
                                          {"--levels", "11"},
                                          {"--quiet=yes"},
                                          {"--group", "5"},
                                          {"--skill", "godlike"}}) {
        // Status 2 stands for wrong options, told together with the usage; the missing scene below
        // gives 1 instead.
        EXPECT_EQ(play(args), 2) << args[0];
        EXPECT_NE(err_.str().find("usage: fieldstrike play"), std::string::npos) << args[0];
    }
    // A build list with no air battle to fly in.
    EXPECT_EQ(play({"--mode", "air-combat"}, fs::path(FS_TEST_DATA) / "bot" / "fixtures"), 1);
    EXPECT_NE(err_.str().find("has no AirCombat scene"), std::string::npos) << err_.str();

    // The JSON breaks off in the middle, so it cannot be parsed. The run after it must still
    // succeed, mention the save on the error stream and keep the broken file under another name.
    std::ofstream(dir_ / "save.json") << "{\"version\": 1, \"ints\": {\"Tank1\": ";
    ASSERT_EQ(play({"--seed", "1", "--levels", "1", "--quiet"}), 0);
    EXPECT_NE(err_.str().find("save"), std::string::npos) << err_.str();
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        aside += entry.path().filename().string().starts_with("save.json.") ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST(ScreenTest, ReadsTheCountdownAndTheEnemyCounter) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // An empty optional means the text is no clock. Minutes may have more than two digits and
    // spaces around the text are ignored: " 01:05 " gives 60 + 5 = 65.
    for (const Case& c : {Case{"03:00", 180.0},
                          {"00:09", 9.0},
                          {"010:00", 600.0},
                          {" 01:05 ", 65.0},
                          {"3 / 5", {}},
                          {"", {}},
                          {"a:b", {}}})
        EXPECT_EQ(bot::Screen::clockSeconds(c.text), c.seconds) << c.text;
    int remaining = -1, total = -1;
    EXPECT_TRUE(bot::Screen::counter("3 / 5", remaining, total));
    EXPECT_EQ(remaining, 3);
    EXPECT_EQ(total, 5);
    // A clock must not pass for a counter, just as "3 / 5" is no clock above.
    EXPECT_FALSE(bot::Screen::counter("00:30", remaining, total));
}

} // namespace
