// Keeps docs/ true: every JSON block of its pages is one the game reads as the page says.
// ```json blocks are parts of the example files (which `check` and `scenario` load, see
// tests/CMakeLists.txt) or, in scenario-file.md, whole scenarios; ```jsonl lines are scenario steps,
// or in playtest.md lines of a playtest's results.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "fieldstrike/PlaytestRecord.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/SettingsStore.hpp"
#include "scenario/Scenario.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// docs is looked up beside the directory FS_TEST_DATA names. With a trailing slash in that macro,
// parent_path() would strip only the slash and docs would be sought inside it.
const fs::path kDocs = fs::path(FS_TEST_DATA).parent_path() / "docs";

struct Block {
    std::string lang;
    std::string text;
    int line = 0; // of the opening fence
};

// One flag flips at each line that starts with three backticks, so fences must stand in column one
// and come in pairs. An indented fence counts as text, and a block left open runs to the end of
// the page.
std::vector<Block> blocksOf(const fs::path& page) {
    std::ifstream in(page);
    std::vector<Block> blocks;
    std::string line;
    bool inside = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("```", 0) == 0) {
            // Everything after the backticks becomes the language, so a trailing space there would
            // keep the block from matching "json".
            if (!inside) blocks.push_back({line.substr(3), "", n});
            inside = !inside;
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

// True when `part` equals `doc` or one of the values nested in it.
bool contains(const json& doc, const json& part) {
    // Equality is of whole values: {"a":1} is found in {"b":{"a":1}} but not in {"a":1,"c":2}, so
    // a page must quote an object with all its keys.
    if (doc == part) return true;
    // Iterating a JSON scalar yields the scalar itself, so without this guard the recursion would
    // not end.
    if (doc.is_structured())
        for (const auto& v : doc)
            if (contains(v, part)) return true;
    return false;
}

std::vector<json> exampleFiles() {
    std::vector<json> docs;
    for (const auto& e : fs::recursive_directory_iterator(kDocs / "examples"))
        if (e.path().extension() == ".json") {
            auto r = platform::readJsonFile(e.path());
            // EXPECT, because ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(r.ok()) << r.error;
            docs.push_back(r.value);
        }
    return docs;
}

std::string checkScenario(const json& doc) {
    // Relative to the two-scene example, so that "build.json" and its scenes are found.
    const fs::path file = kDocs / "examples" / "two-scenes" / "doc.scenario.json";
    platform::Scenario out;
    return platform::parseScenario(doc, file, fs::path(FS_DEFAULT_SCENES) / "build.json", out).error;
}

TEST(DocsExamples, EveryJsonBlockIsWhatTheGameReads) {
    const std::vector<json> files = exampleFiles();
    int blocks = 0;
    for (const auto& page : fs::directory_iterator(kDocs)) {
        if (page.path().extension() != ".md") continue;
        const bool scenarioPage = page.path().filename() == "scenario-file.md";
        const bool playtestPage = page.path().filename() == "playtest.md";
        for (const Block& b : blocksOf(page.path())) {
            const std::string at = page.path().filename().string() + ":" + std::to_string(b.line);
            if (b.lang == "json") {
                ++blocks;
                auto parsed = platform::parseJson(b.text, at);
                // Stops the whole test, since the checks below need a parsed value.
                ASSERT_TRUE(parsed.ok()) << parsed.error;
                if (scenarioPage) {
                    EXPECT_EQ(checkScenario(parsed.value), "") << at;
                    continue;
                }
                bool found = false;
                for (const json& f : files) found = found || contains(f, parsed.value);
                EXPECT_TRUE(found) << at << ": not part of any file under docs/examples";
            } else if (b.lang == "jsonl") {
                std::istringstream lines(b.text);
                std::string line;
                for (int n = 1; std::getline(lines, line); ++n) {
                    ++blocks;
                    const std::string here = at + " line " + std::to_string(n);
                    if (playtestPage) {
                        PlaytestRecord record;
                        EXPECT_EQ(readRecord(line, record), "") << here;
                        // The line must survive reading and writing character for character, so
                        // spacing and key order count too.
                        EXPECT_EQ(recordLine(record), line) << here << ": not as playtest writes it";
                        continue;
                    }
                    auto step = platform::parseJson(line, here);
                    ASSERT_TRUE(step.ok()) << step.error;
                    // A step is checked by wrapping it in the smallest scenario: one scene list
                    // and this single step.
                    EXPECT_EQ(checkScenario(json{{"scenes", "build.json"}, {"steps", json::array({step.value})}}), "")
                        << here;
                }
            }
        }
    }
    // Keeps the test from passing on nothing if the pages or their fences are no longer found.
    // Each jsonl line counts as one.
    EXPECT_GT(blocks, 50);
}

TEST(DocsExamples, TheExampleSaveFileLoads) {
    // The process id keeps test processes running at the same time off each other's copy.
    const fs::path copy = fs::temp_directory_path() / ("fs-docs-save-" + std::to_string(::getpid()) + ".json");
    fs::copy_file(kDocs / "examples" / "settings.json", copy, fs::copy_options::overwrite_existing);
    platform::SettingsStore store(copy);
    // EXPECT rather than ASSERT, so that a failed check still reaches the removal below.
    EXPECT_EQ(store.load(), "");
    EXPECT_EQ(store.getInt("Tank1"), 3);
    EXPECT_FLOAT_EQ(store.getFloat("music"), 0.5f);
    fs::remove(copy);
}

} // namespace
