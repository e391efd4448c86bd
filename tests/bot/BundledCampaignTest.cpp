// The bot over the game's own scenes from a fresh save, from what it sees: all ten levels of group
// 1 (level 8's ridge is reached by the flag at the ramp's foot and up the ramp), the first three
// of the other groups, the air battle, and recorded runs that replay to the same end.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fieldstrike/PlayCommand.hpp"
#include "scenario/ScenarioRunner.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kScenes = FS_DEFAULT_SCENES;

class BundledCampaignTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fs-campaign-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A run on a fresh save of its own; the transcript.
    std::string play(std::vector<std::string> args) {
        std::ostringstream out, err;
        fs::remove(dir_ / "save.json");
        args.insert(args.begin(), {"--save", (dir_ / "save.json").string()});
        if (std::find(args.begin(), args.end(), "--seed") == args.end()) args.insert(args.begin(), {"--seed", "1"});
        EXPECT_EQ(runPlay(args, kScenes, out, err), 0) << err.str();
        return out.str();
    }

    fs::path dir_;
};

TEST_F(BundledCampaignTest, WinsAllTenLevelsOfGroupOneAndTheRecordReplays) {
    const fs::path record = dir_ / "run.scenario.json";
    const std::string text = play({"--seed", "7", "--record", record.string()});
    EXPECT_NE(text.find("\"Tank1\" is now 11"), std::string::npos) << text;
    EXPECT_NE(text.find("level 1-8 won"), std::string::npos) << text;
    EXPECT_NE(text.find("level 1-10 won"), std::string::npos) << text;
    const platform::ScenarioOutcome outcome = platform::ScenarioRunner(kScenes / "build.json").runFile(record);
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

TEST_F(BundledCampaignTest, WinsTheFirstThreeLevelsOfTheOtherGroups) {
    for (int group : {2, 3, 4}) {
        const std::string text = play({"--group", std::to_string(group), "--levels", "3", "--quiet"});
        const std::string expected =
            "summary: 3 of 3 level attempt(s) won; \"Tank" + std::to_string(group) + "\" is now 4";
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

TEST_F(BundledCampaignTest, WinsTheAirBattleAndTheRecordReplays) {
    const fs::path record = dir_ / "air.scenario.json";
    const std::string text = play({"--mode", "air-combat", "--seed", "7", "--record", record.string()});
    EXPECT_NE(text.find("] AirCombat\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] air combat won: 3 kills"), std::string::npos) << text;
    EXPECT_NE(text.find("summary: 1 of 1 level attempt(s) won\n"), std::string::npos) << text;
    // Flown with fingers on the on-screen controls: no axis or button steps.
    std::ifstream in(record);
    const nlohmann::json steps = nlohmann::json::parse(in).at("steps");
    int touches = 0;
    for (const nlohmann::json& step : steps) {
        const std::string kind = step.begin().key();
        EXPECT_TRUE(kind == "load" || kind == "frames" || kind == "seconds" || kind == "touch" || kind == "key" ||
                    kind == "ads" || kind == "expect")
            << step.dump();
        touches += kind == "touch";
    }
    EXPECT_GT(touches, 50);
    const platform::ScenarioOutcome outcome = platform::ScenarioRunner(kScenes / "build.json").runFile(record);
    EXPECT_TRUE(outcome.passed()) << outcome.describe();
}

} // namespace
