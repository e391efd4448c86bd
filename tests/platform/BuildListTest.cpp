/*
 * Feeds small build lists, written as real files, to platform::readBuildList and checks what it
 * returns: an empty string with the scenes filled in, or an error that names the file and the
 * place in it. A fixture gives each test a temporary folder of its own, and that folder is also
 * the boundary the scene paths are measured against. The tests cover paths that leave the folder,
 * scene names listed twice and JSON keys given twice.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/SceneManager.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class BuildListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the counter keeps the tests of
        // one process apart.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("fs-buildlist-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Reads a build list whose one scene has this "file" (as JSON text).
    std::string readWithFile(const std::string& fileJson, platform::BuildList& list) {
        // The text goes in raw, so callers pass the quotes too and can use JSON escapes. The
        // temporary stream closes at the end of this statement, before the list is read back.
        std::ofstream(dir_ / "build.json") << R"({"scenes": [{"name": "Mainmenu", "file": )" << fileJson << "}]}";
        return platform::readBuildList(dir_ / "build.json", list);
    }
    fs::path dir_;
};

TEST_F(BuildListTest, SceneFilesStayInsideTheListsFolder) {
    struct Case {
        const char* file; // as JSON text
        const char* error;
    };
    const Case refused[] = {
        {R"("../../etc/passwd")", R"("file" "../../etc/passwd" leaves the build list's folder)"},
        {R"("scenes/../../x.json")", "leaves the build list's folder"},
        {R"("..")", "leaves the build list's folder"},
        {R"("a/..")", "leaves the build list's folder"},
        {R"("/proc/self/environ")", R"("file" "/proc/self/environ" is an absolute path)"},
        {R"("//etc/passwd")", "is an absolute path"},
        {R"("")", R"("file" is empty)"},
        {R"("a.json\u0000../../etc/passwd")", "holds a NUL byte"},
    };
    // Even "a/..", which comes back to the folder itself, is refused, as it names no file inside
    // it.
    for (const auto& c : refused) {
        platform::BuildList list;
        const std::string error = readWithFile(c.file, list);
        EXPECT_THAT(error, HasSubstr((dir_ / "build.json").string() + ": scenes[0]: ")) << c.file;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.file;
        EXPECT_TRUE(list.scenes.empty());
    }
    for (const char* file : {R"("main.json")", R"("sub/main.json")", R"("./main.json")", R"("sub/../main.json")"}) {
        platform::BuildList list;
        EXPECT_EQ(readWithFile(file, list), "") << file;
        ASSERT_EQ(list.scenes.size(), 1u);
        // Normalising folds "sub/.." away first; rfind from position 0 then tests that the folder
        // is a prefix. No scene file exists here, so a list is accepted without them.
        EXPECT_EQ(list.fileOf(0).parent_path().lexically_normal().string().rfind(dir_.string(), 0), 0u);
    }
}

TEST_F(BuildListTest, ASceneNameListedTwiceIsAnError) {
    std::string scenes;
    // Entries 0 to 2999 have different names but share one file, which is allowed. The last, at
    // index 3000, repeats the name of entry 17, and the error names the later one.
    for (int i = 0; i < 3000; ++i) scenes += R"({"name": "S)" + std::to_string(i) + R"(", "file": "s.json"},)";
    std::ofstream(dir_ / "build.json") << R"({"scenes": [)" << scenes << R"({"name": "S17", "file": "s.json"}]})";
    platform::BuildList list;
    EXPECT_THAT(platform::readBuildList(dir_ / "build.json", list),
                HasSubstr(R"(scenes[3000]: scene "S17" is listed twice)"));
}

TEST_F(BuildListTest, AKeyGivenTwiceIsAnErrorWithItsLine) {
    std::ofstream(dir_ / "build.json")
        << "{\"scenes\": [{\"name\": \"Mainmenu\",\n  \"name\": \"Other\", \"file\": \"m.json\"}]}";
    platform::BuildList list;
    EXPECT_THAT(platform::readBuildList(dir_ / "build.json", list),
                HasSubstr("build.json: line 2, column 3: the key \"name\" is given twice in one object"));
}

} // namespace
