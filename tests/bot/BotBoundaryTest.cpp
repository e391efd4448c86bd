// The bot may know only what a player sees and do only what a player's hands do: every file of
// bot/ includes the standard library, GLM, bot/'s own headers, or a header of view/ that itself
// reaches nothing of the engine. A file that includes anything else (the scene, components,
// physics, statics, the store, the scenario runner, the game's folders) fails here, by name.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(FS_TEST_DATA).parent_path();

std::vector<std::string> includesOf(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include)) found.push_back(m[1].str());
    return found;
}

bool standardOrGlm(const std::string& header) {
    return header.find('/') == std::string::npos || header.starts_with("glm/");
}

// A view header counts as the view only while it includes nothing beyond the view itself.
bool viewHeader(const std::string& header, std::set<std::string>& seen) {
    if (!header.starts_with("view/")) return false;
    if (!seen.insert(header).second) return true;
    const fs::path file = kSource / header;
    if (!fs::exists(file)) return false;
    for (const std::string& inner : includesOf(file))
        if (!standardOrGlm(inner) && !viewHeader(inner, seen)) return false;
    return true;
}

TEST(BotBoundaryTest, EveryFileOfTheBotIncludesOnlyTheViewItsOwnHeadersAndTheStandardLibrary) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "bot")) {
        ++files;
        for (const std::string& header : includesOf(entry.path())) {
            std::set<std::string> seen;
            const bool allowed = standardOrGlm(header) || header.starts_with("bot/") || viewHeader(header, seen);
            EXPECT_TRUE(allowed) << entry.path().filename().string() << " includes " << header;
        }
    }
    EXPECT_GT(files, 0);
    // The check itself: a header of the engine is caught, one of the view that reaches the
    // engine too.
    std::set<std::string> seen;
    EXPECT_FALSE(viewHeader("view/ViewBuilder.hpp", seen));
    EXPECT_FALSE(standardOrGlm("platform/Engine.hpp"));
}

} // namespace
