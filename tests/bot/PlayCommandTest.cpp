// `fieldstrike play` over a small set of scenes: its first level is won by shooting three
// enemies (one behind the player) and walking to a goal zone, its second cannot be won in its
// two seconds. The menus, Next, the retry of a lost level,
// the transcript, the record, the report and the errors.

#include "fieldstrike/PlayCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "bot/ScreenReader.hpp"
#include "scenario/ScenarioRunner.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(FS_TEST_DATA) / "bot" / "fixtures";

class PlayCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fs-play-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `play` over the fixtures with a save of this test's own; returns the exit status.
    int play(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--scenes", kFixtures.string(), "--save", (dir_ / "save.json").string()});
        return runPlay(args, kFixtures, out_, err_);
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

TEST_F(PlayCommandTest, PlaysThroughTheMenusRetriesALostLevelOnceAndRepeatsItsTranscript) {
    ASSERT_EQ(play({"--seed", "7"}), 0) << err_.str();
    const std::string first = transcript();
    std::size_t at = 0;
    for (const char* expected :
         {"mission group 1, levels 1 to 10", "seed 7\n", "] Mainmenu\n", "] ModeSelection\n", "] MissionOne\n",
          "] GamePlay: level 1-1\n", "] level 1-1 won: 3 kills, score 150, ", "] ModeSelection\n",
          "] GamePlay: level 1-2\n", "level 1-2 lost (time up): 0 kills, score 0, 2.0 s of 2.0 s",
          "level 1-2 (retry) lost (time up)", "] Mainmenu\n",
          "summary: 1 of 3 level attempt(s) won; \"Tank1\" is now 2", "stopped: level 1-2 was lost twice"}) {
        const std::size_t found = first.find(expected, at);
        EXPECT_NE(found, std::string::npos) << expected << "\nin order in\n" << first;
        if (found != std::string::npos) at = found;
    }
    // A second run plays on from the saved progress.
    ASSERT_EQ(play({"--seed", "7", "--levels", "2"}), 0);
    EXPECT_NE(out_.str().find("levels 2 to 2"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("GamePlay: level 1-1"), std::string::npos) << out_.str();
    // The same seed and the same save give the same run.
    fs::remove(dir_ / "save.json");
    ASSERT_EQ(play({"--seed", "7"}), 0);
    EXPECT_EQ(transcript(), first);
    // Quiet prints the summary alone.
    ASSERT_EQ(play({"--seed", "7", "--quiet"}), 0);
    EXPECT_EQ(out_.str().find("Mainmenu"), std::string::npos);
    EXPECT_NE(out_.str().find("summary: 0 of 2"), std::string::npos) << out_.str();
}

TEST_F(PlayCommandTest, RecordedRunReplaysAsAScenarioThatChecksTheStoredCounts) {
    const fs::path record = dir_ / "run.scenario.json";
    ASSERT_EQ(play({"--seed", "11", "--record", record.string()}), 0) << err_.str();
    std::ifstream in(record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("{\"press\":\"Canvas/Failed/Restart\"}"), std::string::npos);
    EXPECT_NE(text.find("{\"expect\":{\"int\":2,\"store\":\"Tank1\"}}"), std::string::npos);
    EXPECT_NE(text.find("{\"axis\":{\"Horizontal\":"), std::string::npos);
    const platform::ScenarioOutcome outcome = platform::ScenarioRunner(kFixtures / "build.json").runFile(record);
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

TEST_F(PlayCommandTest, ReportSumsUpEveryLevelAsTheTranscriptTellsIt) {
    const fs::path report = dir_ / "report.html";
    ASSERT_EQ(play({"--seed", "3", "--report", report.string()}), 0) << err_.str();
    std::ifstream in(report);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Self-contained: nothing fetched from elsewhere.
    for (const char* outside : {"<script", "src=", "href=", "<link"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // The transcript's level lines, summed up per level (a retry is a second attempt of it).
    const std::regex line(
        R"(level (\S+)( \(retry\))? (won|lost \(time up\)): (\d+) kills, score \d+, ([\d.]+) s of [\d.]+ s \((\d+) shots, (\d+) hits\))");
    struct Sum {
        int attempts = 0, won = 0, shots = 0, hits = 0;
    };
    std::map<std::string, Sum> expected;
    const std::string text = out_.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        Sum& s = expected[(*it)[1].str()];
        ++s.attempts;
        s.won += (*it)[3].str() == "won" ? 1 : 0;
        s.shots += std::stoi((*it)[6].str());
        s.hits += std::stoi((*it)[7].str());
    }
    ASSERT_EQ(expected.size(), 2u) << text;
    const std::regex row(
        R"re(<tr class="cell[^"]*" data-level="([^"]+)" data-skill="average" data-attempts="(\d+)" data-won="(\d+)"[^>]* data-shots="(\d+)" data-hits="(\d+)">)re");
    int rows = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
        const Sum& s = expected[(*it)[1].str()];
        EXPECT_EQ(std::stoi((*it)[2].str()), s.attempts) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[3].str()), s.won) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[4].str()), s.shots) << (*it)[1].str();
        EXPECT_EQ(std::stoi((*it)[5].str()), s.hits) << (*it)[1].str();
    }
    EXPECT_EQ(rows, 2);
    // Level 1-2 is lost on time both times, which the findings say in words.
    EXPECT_NE(page.find("level 1-2: 100% of average attempts lose on time"), std::string::npos);
    // A map per level, drawn from the scene: the fixture's first level has its goal zone.
    EXPECT_NE(page.find("<svg class=\"map\""), std::string::npos);
    EXPECT_NE(page.find("class=\"goal\""), std::string::npos);
}

TEST_F(PlayCommandTest, WrongOptionsPrintTheUsageAndAnUnreadableSaveIsKeptAside) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--sead", "1"},
                                          {"--mode", "racing"},
                                          {"--levels", "11"},
                                          {"--quiet=yes"},
                                          {"--group", "5"}}) {
        EXPECT_EQ(play(args), 2) << args[0];
        EXPECT_NE(err_.str().find("usage: fieldstrike play"), std::string::npos) << args[0];
    }
    // The fixtures' build list has no air battle to fly in.
    EXPECT_EQ(play({"--mode", "air-combat"}), 1);
    EXPECT_NE(err_.str().find("has no AirCombat scene"), std::string::npos) << err_.str();

    std::ofstream(dir_ / "save.json") << "{\"version\": 1, \"ints\": {\"Tank1\": ";
    ASSERT_EQ(play({"--seed", "1", "--quiet"}), 0);
    EXPECT_NE(err_.str().find("save"), std::string::npos) << err_.str();
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        aside += entry.path().filename().string().starts_with("save.json.") ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST(ScreenReaderTest, ReadsTheCountdownAndTheEnemyCounter) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    for (const Case& c : {Case{"03:00", 180.0},
                          {"00:09", 9.0},
                          {"010:00", 600.0},
                          {" 01:05 ", 65.0},
                          {"3 / 5", {}},
                          {"", {}},
                          {"a:b", {}}})
        EXPECT_EQ(bot::ScreenReader::clockSeconds(c.text), c.seconds) << c.text;
    int remaining = -1, total = -1;
    EXPECT_TRUE(bot::ScreenReader::counter("3 / 5", remaining, total));
    EXPECT_EQ(remaining, 3);
    EXPECT_EQ(total, 5);
    EXPECT_FALSE(bot::ScreenReader::counter("00:30", remaining, total));
}

} // namespace
