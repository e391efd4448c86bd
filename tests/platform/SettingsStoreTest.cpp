/*
 * Tests SettingsStore, a map of string keys to ints and floats kept in one JSON file, against real
 * files. Each fixture test gets its own empty folder, drives a store through load, set and flush,
 * then checks the result from outside: the bytes on disk, the folder listing, or a second store
 * that loads the same path. Load and flush return an empty string on success and a message
 * otherwise, so the tests match parts of that text. The order matters: a store has to load before
 * it may flush over an existing file, and only a flush makes changes outlive the object. The last
 * tests use child processes to kill a save midway and to fill a small private disk, with the
 * parent judging what is left.
 */
#include "platform/data/SettingsStore.hpp"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/data/JsonReader.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

// Binary mode and stream buffer iterators keep the bytes as they are, white space and NUL
// included. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement, so
// the bytes are flushed and the file closed before the caller opens a store on it.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Compares representations because == is too weak here: -0.0f == 0.0f is true, yet their sign bits
// differ and the file must keep them apart.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Holds one folder per test and the usual save path in it. The save file itself is not created, so
// a test starts with a missing file unless it writes one.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The pid keeps test programs running side by side apart, and the counter separates the
        // tests within one process. A later process can get the same pid again, hence the removal
        // of any leftover folder before the new one is made.
        dir_ = fs::temp_directory_path() /
               ("fs-settings-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.json";
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not turn a
        // finished test into a failure.
        fs::remove_all(dir_, ec);
    }

    // Every entry of the test folder, by file name.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // A directory iterator gives no particular order, so the names are sorted to let tests
        // compare them with a literal list. The listing is not recursive: a subfolder counts as
        // one entry.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Finds the files that load has moved out of the way. The rfind call with position 0 can match
    // only at the start of the name, so it acts as a prefix test.
    std::vector<fs::path> keptAside() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) kept.push_back(e.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    fs::path dir_;
    fs::path file_;
};

// --- in memory ------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, InMemoryStoreKeepsValuesAndWritesNothing) {
    // Without a path there is nothing to read or write. Flush still succeeds and clears the dirty
    // flag, so callers can treat this store like one with a file.
    SettingsStore store;
    EXPECT_TRUE(store.file().empty());
    EXPECT_EQ(store.load(), "");
    store.setInt("Tank1", 2);
    store.setFloat("music", 0.5f);
    EXPECT_EQ(store.getInt("Tank1"), 2);
    EXPECT_EQ(store.getFloat("music"), 0.5f);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.flush(), "");
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(entries().empty());
}

TEST_F(SettingsStoreTest, FallbacksFindAndHas) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", 7), 7);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getFloat("missing", 1.5f), 1.5f);
    // The find methods return an optional, which tells an absent key from one whose stored value
    // happens to equal the fallback, such as 0.
    EXPECT_EQ(store.findInt("missing"), std::nullopt);
    EXPECT_EQ(store.findFloat("missing"), std::nullopt);
    EXPECT_FALSE(store.has("missing"));

    store.setInt("level", 3);
    store.setFloat("volume", 0.25f);
    EXPECT_EQ(store.findInt("level"), 3);
    EXPECT_EQ(store.findFloat("volume"), 0.25f);
    EXPECT_TRUE(store.has("level"));
    EXPECT_TRUE(store.has("volume"));
    // A key written as one type is absent as the other.
    EXPECT_EQ(store.getFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.findFloat("level"), std::nullopt);
    EXPECT_EQ(store.findInt("volume"), std::nullopt);
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    SettingsStore store;
    store.setInt("Tank1", 1);
    store.setInt("tank1", 2);
    EXPECT_EQ(store.getInt("Tank1"), 1);
    EXPECT_EQ(store.getInt("tank1"), 2);
    EXPECT_FALSE(store.has("TANK1"));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneType) {
    SettingsStore store;
    store.setFloat("k", 0.5f);
    // Setting a key as one type removes it as the other. Both values must not remain, since load
    // rejects a file that lists one key under both ints and floats.
    store.setInt("k", 4);
    EXPECT_EQ(store.findInt("k"), 4);
    EXPECT_EQ(store.findFloat("k"), std::nullopt);
    store.setFloat("k", 1.5f);
    EXPECT_EQ(store.findFloat("k"), 1.5f);
    EXPECT_EQ(store.findInt("k"), std::nullopt);
}

TEST_F(SettingsStoreTest, DirtyOnlyWhenSomethingChanges) {
    SettingsStore store;
    EXPECT_FALSE(store.dirty());
    store.setInt("a", 1);
    EXPECT_TRUE(store.dirty());
    store.flush();
    EXPECT_FALSE(store.dirty());

    store.setInt("a", 1); // same value
    EXPECT_FALSE(store.dirty());
    store.setInt("a", 2);
    EXPECT_TRUE(store.dirty());
    store.flush();

    store.setFloat("f", 0.1f);
    store.flush();
    store.setFloat("f", 0.1f);
    EXPECT_FALSE(store.dirty());
    // The flush after this line clears the flag, so the next check depends on the change of sign
    // alone. A comparison with == would see -0.0f and 0.0f as the same and leave the store clean.
    store.setFloat("f", -0.0f);
    store.flush();
    store.setFloat("f", 0.0f); // equal, but a different value in the file
    EXPECT_TRUE(store.dirty());
    store.flush();

    // At this point "a" is the int 2, so the number stays the same and only the type changes. The
    // entry moves to the other section of the file, which has to be saved.
    store.setFloat("a", 2.0f); // an int becoming a float is a change
    EXPECT_TRUE(store.dirty());
    store.flush();
    store.setInt("a", 2);
    EXPECT_TRUE(store.dirty());
    store.flush();

    store.clear();
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(store.has("a"));
    EXPECT_FALSE(store.has("f"));
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreIgnored) {
    SettingsStore store;
    store.setFloat("f", 0.5f);
    // Clears the flag set by the valid 0.5f, so that the last check shows that the refused values
    // did not mark the store dirty. JSON has no notation for NaN or infinity.
    store.flush();
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("f", std::numeric_limits<float>::infinity());
    store.setFloat("g", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getFloat("f"), 0.5f);
    EXPECT_FALSE(store.has("g"));
    EXPECT_FALSE(store.dirty());
}

// --- on disk --------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, DefaultPathFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
    // returned. An empty optional records a variable that was not set, which differs from one set
    // to an empty string.
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), fs::path("/data/xdg/fieldstrike/settings.json"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative data folder counts as not set, and so does an empty one below. The path then
    // falls back to .local/share under the home folder.
    EXPECT_EQ(SettingsStore::defaultPath(), fs::path("/home/player/.local/share/fieldstrike/settings.json"));
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), fs::path("/home/player/.local/share/fieldstrike/settings.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), fs::path("/home/player/.local/share/fieldstrike/settings.json"));

    // The environment belongs to the whole process, so it is put back for the tests that run after
    // this one, including the unset state.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", savedHome->c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStoreWithoutAMessage) {
    SettingsStore store(file_);
    EXPECT_EQ(store.file(), file_);
    // A missing file is the normal first start: no message, nothing marked as changed and no file
    // created just by loading.
    EXPECT_EQ(store.load(), "");
    EXPECT_FALSE(store.has("anything"));
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(entries().empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    const fs::path file = dir_ / "new" / "folder" / "settings.json"; // folders made on flush
    {
        SettingsStore store(file);
        ASSERT_EQ(store.load(), "");
        store.setInt("Tank1", 2);
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setInt("zero", 0);
        store.setFloat("music", 0.5f);
        store.setFloat("tenth", 0.1f);
        // One third has no exact decimal form, so the text needs enough digits to read back as the
        // same float. Up to nine significant digits can be needed for that.
        store.setFloat("third", 1.0f / 3.0f);
        store.setFloat("big", FLT_MAX);
        store.setFloat("small", -FLT_MAX);
        // The smallest positive float is subnormal. A reader that rounds such values to zero or
        // rejects them as out of range would lose it.
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.setFloat("negzero", -0.0f);
        store.setFloat("whole", 3.0f);
        // The key mixes a two-byte UTF-8 character with quotes and a backslash, which must be
        // escaped in JSON and restored on load.
        store.setInt("unicode \xc3\xa9 \"quoted\" \\ key", 5);
        ASSERT_EQ(store.flush(), "");
        EXPECT_FALSE(store.dirty());
    }
    SettingsStore again(file);
    ASSERT_EQ(again.load(), "");
    EXPECT_FALSE(again.dirty());
    EXPECT_EQ(again.findInt("Tank1"), 2);
    EXPECT_EQ(again.findInt("max"), INT_MAX);
    EXPECT_EQ(again.findInt("min"), INT_MIN);
    EXPECT_EQ(again.findInt("zero"), 0);
    EXPECT_EQ(again.findInt("unicode \xc3\xa9 \"quoted\" \\ key"), 5);
    const std::pair<const char*, float> floats[] = {
        {"music", 0.5f},    {"tenth", 0.1f},     {"third", 1.0f / 3.0f},
        {"big", FLT_MAX},   {"small", -FLT_MAX}, {"tiny", std::numeric_limits<float>::denorm_min()},
        {"negzero", -0.0f}, {"whole", 3.0f},
    };
    for (const auto& [key, value] : floats) {
        const auto got = again.findFloat(key);
        ASSERT_TRUE(got.has_value()) << key;
        // Plain equality would let "negzero" pass even if it came back as 0.0f, so the bits are
        // compared.
        EXPECT_TRUE(sameBits(*got, value)) << key << ": " << *got << " != " << value;
    }
    EXPECT_FALSE(again.findInt("music").has_value()); // floats stay floats, ints stay ints
    EXPECT_FALSE(again.findFloat("zero").has_value());
}

TEST_F(SettingsStoreTest, TheFileIsSortedReadableJson) {
    SettingsStore store(file_);
    store.load();
    store.setInt("b", 2);
    store.setInt("a", 1);
    // Keys are ordered by byte value, not alphabetically: "C" is 0x43 and "a" is 0x61, so the
    // capital comes first although it was set last.
    store.setInt("C", 3);
    store.setFloat("music", 0.1f);
    store.setFloat("effects", 1.0f);
    ASSERT_EQ(store.flush(), "");
    // The exact text is part of the contract. 1.0f keeps its decimal point, and 0.1f is written as
    // 0.1, not as the longer 0.10000000149 of its exact value.
    EXPECT_EQ(readBytes(file_), "{\n"
                                "  \"version\": 1,\n"
                                "  \"ints\": {\n"
                                "    \"C\": 3,\n"
                                "    \"a\": 1,\n"
                                "    \"b\": 2\n"
                                "  },\n"
                                "  \"floats\": {\n"
                                "    \"effects\": 1.0,\n"
                                "    \"music\": 0.1\n"
                                "  }\n"
                                "}\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"}); // no temporary file left

    // Cleared sections are still written, as empty objects, and the result must load without a
    // message.
    store.clear();
    ASSERT_EQ(store.flush(), "");
    EXPECT_EQ(readBytes(file_), "{\n  \"version\": 1,\n  \"ints\": {},\n  \"floats\": {}\n}\n");
    SettingsStore again(file_);
    EXPECT_EQ(again.load(), "");
}

TEST_F(SettingsStoreTest, FlushWithoutChangesWritesNothing) {
    SettingsStore store(file_);
    store.load();
    EXPECT_EQ(store.flush(), "");
    EXPECT_FALSE(fs::exists(file_));
    store.setInt("a", 1);
    ASSERT_EQ(store.flush(), "");
    const auto written = fs::last_write_time(file_);
    // The time is moved back by an hour so that a rewrite shows however coarse the file system's
    // clock is: a new file would carry the current time, not the shifted one.
    fs::last_write_time(file_, written - std::chrono::hours(1));
    store.setInt("a", 1);
    EXPECT_EQ(store.flush(), "");
    EXPECT_EQ(fs::last_write_time(file_), written - std::chrono::hours(1));
}

TEST_F(SettingsStoreTest, ACrashBeforeTheEndOfFrameFlushLosesOnlyThatWrite) {
    {
        // Leaving this scope with unsaved changes stands in for the crash. It works because
        // destroying a store does not flush it; a destructor that saved would bring "Tank2" and
        // 0.75 into the file and fail the checks below.
        SettingsStore store(file_);
        ASSERT_EQ(store.load(), "");
        store.setInt("Tank1", 2);
        store.setFloat("music", 0.5f);
        ASSERT_EQ(store.flush(), ""); // end of an earlier frame
        store.setInt("Tank2", 1);     // this frame's write...
        store.setFloat("music", 0.75f);
        EXPECT_TRUE(store.dirty());
    } // ... and the process dies before the end-of-frame flush
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
    // Reads the file with the JSON reader directly, so its syntax is checked apart from what the
    // store makes of it.
    ASSERT_TRUE(platform::readJsonFile(file_).ok());
    SettingsStore again(file_);
    ASSERT_EQ(again.load(), "");
    EXPECT_EQ(again.findInt("Tank1"), 2);
    EXPECT_EQ(again.findFloat("music"), 0.5f);
    EXPECT_FALSE(again.has("Tank2"));
}

TEST_F(SettingsStoreTest, LoadReplacesWhatTheStoreHeld) {
    {
        SettingsStore writer(file_);
        writer.load();
        writer.setInt("saved", 1);
        ASSERT_EQ(writer.flush(), "");
    }
    SettingsStore store(file_);
    store.setInt("unsaved", 1); // never loaded: must not replace the existing file
    // The refusal protects values that this store has not seen. The change stays pending, and the
    // following load discards it in favour of what the file holds.
    const std::string error = store.flush();
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.load(), "");
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.has("saved"));
    EXPECT_FALSE(store.has("unsaved"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsReportedAndKeptAside) {
    // The trailing comma makes column 36 the place of the error: the 2 is character 34, the comma
    // 35, and the closing brace 36, where another key had to follow. The bytes after it are not
    // text, which shows whether the file is kept unchanged.
    const std::string bytes = "{\"version\": 1, \"ints\": {\"Tank1\": 2,}\n\x01\xff garbage";
    writeBytes(file_, bytes);
    SettingsStore store(file_);
    const std::string message = store.load();
    ASSERT_FALSE(message.empty());
    const auto kept = keptAside();
    ASSERT_EQ(kept.size(), 1u) << message;
    EXPECT_EQ(readBytes(kept[0]), bytes); // byte for byte
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find("line 1, column 36"), std::string::npos) << message;
    EXPECT_NE(message.find(kept[0].string()), std::string::npos) << message;
    // The kept name is settings.json.corrupt-YYYYMMDD-HHMMSS.
    const std::string name = kept[0].filename().string();
    const std::string stamp = name.substr(std::string("settings.json.corrupt-").size());
    // Eight digits of date, a dash and six digits of time make 15 characters, with the dash at
    // index 8. The folder is new, so no other kept file forces a longer name.
    ASSERT_EQ(stamp.size(), 15u) << name;
    EXPECT_EQ(stamp[8], '-') << name;
    EXPECT_FALSE(store.has("Tank1"));
    // A clean store after the failure means that a flush without further changes writes nothing in
    // place of the file just moved aside.
    EXPECT_FALSE(store.dirty());

    // Play goes on from the empty store; saving does not touch the kept file.
    store.setInt("Tank1", 1);
    ASSERT_EQ(store.flush(), "");
    EXPECT_EQ(readBytes(kept[0]), bytes);
    SettingsStore again(file_);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.getInt("Tank1"), 1);
}

TEST_F(SettingsStoreTest, EachCorruptFileGetsANewName) {
    std::vector<std::string> contents;
    // Three corrupt files within moments of each other will usually share a time stamp, so the
    // stamp alone cannot make the names unique.
    for (int i = 0; i < 3; ++i) {
        contents.push_back("not json " + std::to_string(i));
        writeBytes(file_, contents.back());
        SettingsStore store(file_);
        EXPECT_NE(store.load(), "");
    }
    const auto kept = keptAside();
    ASSERT_EQ(kept.size(), 3u); // the same second gives "-2", "-3": nothing overwritten
    std::vector<std::string> found;
    for (const auto& p : kept) found.push_back(readBytes(p));
    // The kept names need not sort in the order the files were made, so the contents are compared
    // instead. They were pushed in ascending order already, from "not json 0" to "not json 2".
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, contents);
}

TEST_F(SettingsStoreTest, WrongShapesCountAsCorrupt) {
    using namespace std::string_literals;
    struct Case {
        // A std::string rather than a char pointer, because the first case has a NUL in the middle
        // and the size must count the bytes after it.
        std::string text;
        const char* what; // part of the message
    };
    // The first text is valid up to its NUL, so a reader that stops there would accept it. The
    // second is valid JSON but 14 bytes over the size limit, all padding. 4294967296 is 2 to the
    // power 32 and would become 0 if cut to 32 bits. The last, an empty file, is corrupt, unlike a
    // missing one.
    const Case cases[] = {
        {"{\"version\": 1, \"ints\": {\"Tank1\": 9}}\0NOT JSON {{{"s, "line 1, column 37: a NUL byte"},
        {"{\"version\": 1}" + std::string(platform::kMaxSaveFileBytes, ' '), "larger than 256 KiB"},
        {R"({"version": 1, "ints": {"Tank1": 2.5}})", "\"ints\".\"Tank1\": 2.5 is not a whole number"},
        {R"({"version": 1, "ints": {"Tank1": 1e300}})", "\"ints\".\"Tank1\": 1e+300 does not fit a 32-bit integer"},
        {R"({"version": 1, "ints": {"Tank1": 4294967296}})", "does not fit a 32-bit integer"},
        {R"({"version": 1, "ints": {"Tank1": "2"}})", "\"ints\".\"Tank1\": expected a number, found a string"},
        {R"({"version": 1, "ints": {"Tank1": null}})", "found null"},
        {R"({"version": 1, "floats": {"music": "loud"}})", "\"floats\".\"music\": expected a number, found a string"},
        {R"({"version": 1, "floats": {"music": 1e300}})", "does not fit a 32-bit float"},
        {R"({"version": 1, "floats": {"music": [0.5]}})", "found an array"},
        {R"({"version": 1, "ints": {"a": 1}, "floats": {"a": 1.5}})", "\"a\" is both an int and a float"},
        {R"({"version": 1, "ints": [1, 2]})", "\"ints\" is not an object"},
        {R"({"version": 1, "floats": 3})", "\"floats\" is not an object"},
        {R"({"ints": {}})", "no \"version\""},
        {R"({"version": 2, "ints": {}})", "version 2 is not supported"},
        {R"({"version": "1"})", "\"version\": expected a number"},
        {R"({"version": 1, "extra": {}})", "unknown entry \"extra\""},
        {R"([1, 2, 3])", "the top level is not an object"},
        {R"("settings")", "the top level is not an object"},
        {"", "line 1, column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the file kept for the case before, so that exactly one is expected after each
        // load.
        for (const auto& p : keptAside()) fs::remove(p);
        writeBytes(file_, c.text);
        SettingsStore store(file_);
        const std::string message = store.load();
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
        EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
        const auto kept = keptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(message.find(kept[0].string()), std::string::npos) << message;
        EXPECT_EQ(readBytes(kept[0]), c.text);
        EXPECT_FALSE(fs::exists(file_));
        // A rejected file must leave nothing behind in the store, not even the entries read before
        // the error. In the case with "a" in both sections, its int value is fine on its own and
        // still must not appear.
        EXPECT_FALSE(store.has("Tank1"));
        EXPECT_FALSE(store.has("music"));
        EXPECT_FALSE(store.has("a"));
    }
}

TEST_F(SettingsStoreTest, AcceptedShapes) {
    struct Case {
        const char* text;
        const char* key;
        // An empty optional means that the key must be absent under that type, so each case checks
        // both maps. A whole number under floats stays a float, and 2.0 under ints is accepted as
        // 2.
        std::optional<int> i;
        std::optional<float> f;
    };
    const Case cases[] = {
        {R"({"version": 1})", "x", std::nullopt, std::nullopt},
        {R"({"version": 1.0, "ints": {"x": 2.0}})", "x", 2, std::nullopt},
        {R"({"version": 1, "ints": {"x": -2147483648}})", "x", INT_MIN, std::nullopt},
        {R"({"version": 1, "floats": {"x": 2}})", "x", std::nullopt, 2.0f},
        {R"({"floats": {"x": 0.5}, "version": 1})", "x", std::nullopt, 0.5f},
        // A key given twice (a hand edit, a merge) keeps the larger number: the progress stays.
        {R"({"version": 1, "ints": {"x": 5, "x": 1}})", "x", 5, std::nullopt},
        {R"({"version": 1, "floats": {"x": 0.5}, "floats": {"x": 0.9}})", "x", std::nullopt, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeBytes(file_, c.text);
        SettingsStore store(file_);
        EXPECT_EQ(store.load(), "");
        EXPECT_EQ(store.findInt(c.key), c.i);
        EXPECT_EQ(store.findFloat(c.key), c.f);
        EXPECT_TRUE(keptAside().empty());
    }
}

TEST_F(SettingsStoreTest, ADeeplyNestedFileIsCorruptNotACrash) {
    // The brackets balance, so depth is what the reader has to stop at. A recursive parser without
    // a limit could exhaust its stack on 100000 levels, which would end the process instead of
    // giving a message.
    const std::string bytes = "{\"version\": 1, \"ints\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    writeBytes(file_, bytes);
    SettingsStore store(file_);
    const std::string message = store.load();
    EXPECT_NE(message.find("nesting deeper than 64 levels"), std::string::npos) << message;
    const auto kept = keptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(kept[0]), bytes);
}

TEST_F(SettingsStoreTest, AFailedFlushReportsAndStaysDirty) {
    // Tests run as root, so a read-only folder would not stop the write: use a folder path whose
    // parent is a regular file instead.
    const fs::path blocker = dir_ / "blocker";
    writeBytes(blocker, "a regular file");
    const fs::path file = blocker / "sub" / "settings.json";
    SettingsStore store(file);
    // A path that runs through a regular file cannot exist, and load treats that like a missing
    // file. The trouble shows only when flush tries to make the folders.
    EXPECT_EQ(store.load(), "");
    store.setInt("Tank1", 2);
    const std::string error = store.flush();
    EXPECT_NE(error, "");
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("Tank1"), 2);
    EXPECT_EQ(readBytes(blocker), "a regular file");
    EXPECT_EQ(entries(), std::vector<std::string>{"blocker"});
    EXPECT_NE(store.flush(), ""); // tried again at the next end of frame, still failing
    EXPECT_TRUE(store.dirty());
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFile) {
    SettingsStore store(file_);
    ASSERT_EQ(store.load(), "");
    store.setInt("Tank1", 2);
    ASSERT_EQ(store.flush(), "");
    const std::string before = readBytes(file_);

    // In the layout used for the file, an entry takes about 15 bytes or more, so 200 of them need
    // some 3000 bytes, far above the limit of 256 set below.
    for (int i = 0; i < 200; ++i) store.setInt("key" + std::to_string(i), i);
    // Cap the size of any file this process writes so the temporary file's write fails (EFBIG).
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit capped = old;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again without special rights.
    capped.rlim_cur = 256;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    // The limit and the handler are restored straight after this call, before any check, because
    // the limit would also apply to test output that goes to a file.
    const std::string error = store.flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(error.find("cannot write " + file_.string()), std::string::npos) << error;
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(readBytes(file_), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"}); // temporary file removed

    ASSERT_EQ(store.flush(), ""); // once writing works again, it all gets saved
    SettingsStore again(file_);
    ASSERT_EQ(again.load(), "");
    EXPECT_EQ(again.getInt("key199"), 199);
}

TEST_F(SettingsStoreTest, AFolderInTheWayIsAnErrorAndIsLeftAlone) {
    // The folder is given content so that moving, emptying or replacing it would be noticed.
    fs::create_directories(file_ / "inside");
    SettingsStore store(file_);
    store.setInt("a", 1);
    // Never loaded and something exists there: refused without touching it.
    EXPECT_NE(store.flush(), "");
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});

    // Loaded, it is reported and still neither moved aside nor replaced.
    const std::string message = store.load();
    EXPECT_NE(message.find(file_.string() + " is a folder"), std::string::npos) << message;
    // Makes sure that a change is pending. Flush returns an empty string when there is nothing to
    // save, so on a clean store the next check would not reach the refusal.
    store.setInt("a", 1);
    EXPECT_NE(store.flush().find("not saving settings"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, OnlyValidUtf8KeysAreStored) {
    // Declared before the store because the reporter captures it by reference and must not outlive
    // it.
    std::vector<std::string> reported;
    SettingsStore store(file_);
    ASSERT_EQ(store.load(), "");
    store.setReporter([&](const std::string& line) { reported.push_back(line); });
    // Each of these was written mangled, and the next start refused the whole file.
    for (const std::string& bad :
         std::vector<std::string>{"Tank\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "caf\xc3"}) {
        // The five keys break UTF-8 in different ways: a byte that cannot occur, an overlong form,
        // an encoded surrogate, a code point above the allowed range and a sequence cut short.
        SCOPED_TRACE(bad);
        reported.clear();
        store.setInt(bad, 1);
        store.setFloat(bad, 0.5f);
        EXPECT_FALSE(store.has(bad));
        // One line for setInt and one for setFloat: each refused call reports for itself.
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_NE(reported[0].find("is not valid UTF-8"), std::string::npos) << reported[0];
    }
    EXPECT_FALSE(store.dirty());
    reported.clear();
    const std::string good[] = {"Tank1",
                                "",
                                "Enviroment",
                                "Game Type",
                                "caf\xc3\xa9",
                                "\xe2\x82\xac",
                                "\xf0\x9f\x8e\xaf",
                                "\xef\xbf\xbf",
                                std::string("a\0b", 3),
                                "\"quoted\\\"",
                                "\x7f\x01"};
    // The value is the key's length in bytes, which gives the reload something to check. The key
    // with an embedded NUL must come back as 3; if it were cut at the NUL, the lookup would fail.
    for (const auto& key : good) store.setInt(key, static_cast<int>(key.size()));
    EXPECT_TRUE(reported.empty());
    ASSERT_EQ(store.flush(), "");
    SettingsStore again(file_);
    ASSERT_EQ(again.load(), "");
    for (const auto& key : good) EXPECT_EQ(again.findInt(key), static_cast<int>(key.size())) << key;
    // Eleven entries must come back. The count would show keys that had been merged or added on
    // the way.
    EXPECT_EQ(again.ints().size(), std::size(good));
}

TEST_F(SettingsStoreTest, OpeningTheStoreRemovesTemporaryFilesOfDeadSaves) {
    // A child that has exited and been reaped: its pid names no live process.
    const pid_t child = ::fork();
    // Uses _exit so that the child leaves without running the test program's exit handlers or
    // flushing its copied output buffers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an exited child stays as a zombie and its pid still counts as
    // existing.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    // This pid is live as well, yet its file is expected to go: it is written before the store
    // opens, while nothing in this process is saving.
    const std::string self = std::to_string(::getpid());
    const std::string live = std::to_string(::getppid());
    writeBytes(file_, R"({"version": 1, "ints": {"Tank1": 3}})");
    for (const std::string& name :
         std::vector<std::string>{"settings.json.tmp-" + dead + "-0", "settings.json.tmp-" + dead + "-7",
                                  "settings.json.tmp-" + self + "-1", "settings.json.tmp-" + live + "-0",
                                  "settings.json.tmp-x-0", "other.json.tmp-" + dead + "-0", "settings.json.bak"})
        writeBytes(dir_ / name, name.find(self) != std::string::npos ? "" : "{\"version\": 1}");

    SettingsStore store(file_);
    EXPECT_EQ(store.load(), "");
    EXPECT_EQ(store.getInt("Tank1"), 3);
    // A live process may be writing its own; names that are not ours are not touched.
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"other.json.tmp-" + dead + "-0", "settings.json", "settings.json.bak",
                                        "settings.json.tmp-" + live + "-0", "settings.json.tmp-x-0"}));
}

TEST_F(SettingsStoreTest, ASymbolicLinkKeepsLeadingToTheSaveItsTargetKeepsItsMode) {
    const fs::path real = dir_ / "real" / "save.json";
    fs::create_directories(real.parent_path());
    writeBytes(real, R"({"version": 1, "ints": {"Tank1": 2}})");
    // Mode 0600 is stricter than what a new file gets under a common umask, so a save that swaps
    // in a new file without copying the mode would be caught.
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    // A relative target is resolved from the folder of the link, not from the working directory,
    // so the store has to follow it the same way.
    fs::create_symlink("real/save.json", file_);

    SettingsStore store(file_);
    ASSERT_EQ(store.load(), "");
    EXPECT_EQ(store.getInt("Tank1"), 2);
    store.setInt("Tank1", 5);
    ASSERT_EQ(store.flush(), "");
    // The symlink_status call looks at the link itself. With the plain status call, a regular file
    // put in place of the link could not be told from the link's target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(fs::read_symlink(file_), "real/save.json");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    SettingsStore again(real);
    ASSERT_EQ(again.load(), "");
    EXPECT_EQ(again.getInt("Tank1"), 5);
    EXPECT_EQ(entries(), (std::vector<std::string>{"real", "settings.json"}));
    EXPECT_EQ(fs::directory_iterator(real.parent_path()) == fs::directory_iterator(), false);

    // A link to a save not made yet makes it there.
    const fs::path later = dir_ / "real" / "later.json";
    const fs::path link = dir_ / "later-link.json";
    // The target does not exist yet, so the link dangles. Load treats that as a missing file, and
    // flush has to create the target instead of putting a file where the link is.
    fs::create_symlink(later, link);
    SettingsStore fresh(link);
    ASSERT_EQ(fresh.load(), "");
    fresh.setInt("a", 1);
    ASSERT_EQ(fresh.flush(), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(later)));
}

TEST_F(SettingsStoreTest, AStoreOverALinkToACorruptFileKeepsTheFileAsideNotTheLink) {
    const fs::path real = dir_ / "real.json";
    writeBytes(real, "not json");
    fs::create_symlink("real.json", file_);
    SettingsStore store(file_);
    const std::string message = store.load();
    // The kept name comes from the target, real.json, not from the link. The link stays and leads
    // nowhere until a later save.
    EXPECT_NE(message.find("real.json.corrupt-"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_FALSE(fs::exists(real));
}

// --- crashes and a full disk ----------------------------------------------------------------

// Every save of the child holds 40 keys of one generation; a torn file would mix them.
void saveGenerations(const fs::path& file) {
    SettingsStore store(file);
    // Needed even though the values are about to be replaced: flush refuses to overwrite a file
    // that was not loaded, and the next generation is counted from the saved one.
    store.load();
    // The loop has no end condition; the parent stops it with SIGKILL. With generation 0 saved,
    // the first child starts at 1, and a later one goes on from the last save that completed.
    for (int generation = store.getInt("k0") + 1;; ++generation) {
        for (int k = 0; k < 40; ++k) store.setInt("k" + std::to_string(k), generation);
        store.flush();
    }
}

TEST_F(SettingsStoreTest, KilledWhileSavingLeavesTheOldOrTheNewWholeFileAndNoTemporaryFile) {
    {
        SettingsStore first(file_);
        first.load();
        // Generation 0 gives the first child a complete file to start from, so even a kill before
        // its first save leaves 40 keys to check.
        for (int k = 0; k < 40; ++k) first.setInt("k" + std::to_string(k), 0);
        ASSERT_EQ(first.flush(), "");
    }
    // A fixed seed repeats the sequence of delays, which run from 200 to 3199 microseconds. Where
    // in a save the kill lands still depends on the machine.
    std::srand(12345);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0;
    int last = 0;
    // Stops after 300 kills or 20 seconds, whichever comes first, so a slow disk does not hold up
    // the run.
    for (; kills < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20); ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveGenerations(file_);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(200 + std::rand() % 3000));
        ::kill(child, SIGKILL);
        // Waiting ensures that the child is gone before the file is checked. It also frees the
        // pid, so the child's temporary file can be recognised as that of a dead process.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        // Opening the store also clears away what the killed save left, which is why the folder is
        // listed only after this load.
        SettingsStore store(file_);
        ASSERT_EQ(store.load(), "") << "after kill " << kills;
        ASSERT_EQ(store.ints().size(), 40u);
        const int generation = store.getInt("k0");
        for (const auto& [key, value] : store.ints()) ASSERT_EQ(value, generation) << key << " after kill " << kills;
        // Equal is allowed, since a child may die before its first save completes. A smaller
        // number would mean that an older file had come back.
        ASSERT_GE(generation, last);
        last = generation;
        ASSERT_EQ(entries(), std::vector<std::string>{"settings.json"}) << "after kill " << kills;
    }
    // Guards against a run so slow that it tested little: fewer than 100 kills within the time
    // limit is a failure.
    EXPECT_GE(kills, 100);
    EXPECT_GT(last, 0); // the children did save
}

// Runs `body` in a child process with a private mount namespace, so that it can mount a small
// tmpfs that nobody else sees. The child exits 0 when all went well, 77 when the machine does not
// allow the namespace, anything else on a failure, writing what it saw to `report`.
int inPrivateMountNamespace(const std::function<int(std::string&)>& body, std::string& report) {
    int out[2];
    // A return of -1 stands for a failure of the set-up itself. It cannot be mistaken for an exit
    // status, which lies between 0 and 255.
    if (::pipe(out) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(out[0]);
        std::string message;
        // Starts as the skip code and changes only when the body runs, so failing to get the
        // namespace is reported as a skip.
        int status = 77;
        // The ids are read before unshare. Inside a new user namespace without a mapping they
        // would read as the overflow id, and the maps below need the outer ones.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // A mount namespace alone requires administrator rights. Without them, the second attempt
        // also asks for a user namespace, which many systems grant to ordinary users.
        bool ready = ::unshare(CLONE_NEWNS) == 0;
        if (!ready && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // Be root inside a namespace of our own, mapped onto ourselves outside it.
            const auto put = [](const char* file, const std::string& text) {
                std::ofstream f(file);
                f << text;
                f.close();
                // Checked after close because the stream buffers the text, and the kernel's
                // verdict on it comes only when the buffer is written out.
                return static_cast<bool>(f);
            };
            // For an unprivileged process the kernel accepts a gid map only after setgroups has
            // been denied, so this has to come before it.
            put("/proc/self/setgroups", "deny");
            // The fields are the inner id, the outer id and the length of the range. With uid 1000
            // the line is "0 1000 1": root inside is user 1000 outside, and no other id is mapped.
            ready = put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") &&
                    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n");
        }
        // The new namespace starts as a copy whose mounts may still share events with the
        // original. Making the whole tree private keeps the tmpfs from appearing outside.
        if (!ready || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            message = std::string("no private mount namespace: ") + std::strerror(errno);
        else
            status = body(message);
        if (!message.empty()) [[maybe_unused]]
            auto n = ::write(out[1], message.data(), message.size());
        ::_exit(status);
    }
    ::close(out[1]);
    char buffer[512];
    // Reads until end of file, which comes once the child has exited, because the parent has
    // closed its own write end. Doing this before waitpid matters: a child blocked on a full pipe
    // would not exit while the parent waited for it.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    // A death by signal becomes 128 plus the signal number, for example 139 for signal 11, so it
    // cannot look like success or a skip.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SettingsStoreTest, OnAFullDiskTheSaveFailsLoudlyAndTheOldFileStaysAsItWas) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    std::string report;
    // The body runs in the child, where a failed gtest check would not reach the parent's results.
    // It therefore returns a status and puts the reason into the message.
    const int status = inPrivateMountNamespace(
        [&](std::string& message) {
            // The mount goes away with the child's namespace, so no unmount is needed and the
            // parent sees just an empty folder at clean-up.
            if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
                message = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
                return 77;
            }
            const fs::path file = disk / "settings.json";
            SettingsStore store(file);
            store.load();
            store.setInt("Tank1", 4);
            // The comma operator sets the message first and then returns 1; the other failures
            // below use the same form. This save must succeed before the disk is filled, since it
            // makes the old file that has to survive.
            if (std::string e = store.flush(); !e.empty()) return message = "first save: " + e, 1;
            const std::string before = readBytes(file);
            {
                // Fill the disk to the last byte.
                std::ofstream filler(disk / "filler", std::ios::binary);
                const std::string block(4096, 'x');
                // The write itself is the loop condition and the body is empty: it goes on until
                // the stream reports failure, which here means that the disk is full.
                while (filler.write(block.data(), block.size())) {
                }
            }
            std::ofstream(disk / "filler", std::ios::binary | std::ios::app) << "x";
            // A thousand more keys make the new file many times larger than the saved one, so the
            // failing flush has plenty to write.
            for (int i = 0; i < 1000; ++i) store.setInt("key" + std::to_string(i), i);
            const std::string error = store.flush();
            if (error.find("cannot write " + file.string()) == std::string::npos)
                return message = "the save did not fail as it should: \"" + error + "\"", 1;
            if (error.find("No space left on device") == std::string::npos)
                return message = "the failure does not say why: " + error, 1;
            if (readBytes(file) != before) return message = "the old file changed", 1;
            if (!store.dirty()) return message = "the failed save left the store clean", 1;
            // With the disk full, a partly written temporary file would also hold space that later
            // saves need, so only the save and the filler may remain.
            for (const auto& e : fs::directory_iterator(disk))
                if (e.path().filename() != "settings.json" && e.path().filename() != "filler")
                    return message = "left behind: " + e.path().string(), 1;
            return 0;
        },
        report);
    // A machine that forbids namespaces or the tmpfs mount says nothing about the store, so the
    // test is skipped with the reason instead of failing.
    if (status == 77) GTEST_SKIP() << report;
    EXPECT_EQ(status, 0) << report;
}

} // namespace
