/*
 * Pins down how JSON text and files become either a value or one exact error message, and how JSON
 * numbers become 32-bit ones. The parser tests pass text straight to parseJson and compare the
 * source name, line and column in the error; the file tests write real files into a temporary
 * folder and go through readJsonFile, which puts the path where the source name stands. The last
 * tests run tables through toInt32 and toFloat32, which return an empty optional and a reason when
 * a value does not fit. Messages are compared word for word in many places, so a change of wording
 * in the reader has to be made here too.
 */
#include "platform/data/JsonReader.hpp"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using platform::kMaxJsonDepth;
using platform::parseJson;
using platform::readJsonFile;
using platform::toFloat32;
using platform::toInt32;
namespace fs = std::filesystem;

// nested(2, "1") gives "[[1]]"; the inner text itself adds no level.
std::string nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReader, ParsesAValidDocument) {
    const auto r = parseJson(R"({"scene": "GamePlay", "screen": [1280, 720], "on": true})", "x");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value["scene"], "GamePlay");
    EXPECT_EQ(r.value["screen"][1], 720);
    EXPECT_EQ(r.value["on"], true);
}

TEST(JsonReader, ParsesScalarsAndEmptyContainers) {
    for (const char* text : {"null", "0", "-1.5e3", "\"s\"", "[]", "{}", "  [ [ ], { } ]  \n"}) {
        const auto r = parseJson(text, "x");
        EXPECT_TRUE(r.ok()) << text << ": " << r.error;
    }
}

TEST(JsonReader, ARepeatedKeyIsAnErrorAtTheSecondOne) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The column is that of the second key's opening quote. In the first case the brace is column
    // 1, the first key starts at 2 and the second at 10. Keys are compared and printed after
    // unescaping, and sibling objects may share a key: the two "a" of the last case do not clash.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", R"(x: line 1, column 10: the key "a" is given twice in one object)"},
        {"{\n  \"o\": {\"name\": \"A\",\n        \"name\": \"B\"}}",
         R"(x: line 3, column 9: the key "name" is given twice in one object)"},
        {R"({"q\"": 1, "b": [{}], "q\"": 2})", R"(x: line 1, column 23: the key "q"" is given twice in one object)"},
        {R"([{"a": 1}, {"a": 2}, {"b": 0, "b": 0}])",
         R"(x: line 1, column 31: the key "b" is given twice in one object)"},
    };
    for (const auto& c : cases) {
        const auto r = parseJson(c.text, "x");
        EXPECT_EQ(r.error, c.error) << c.text;
        // A failed parse leaves no partial value behind.
        EXPECT_TRUE(r.value.is_null()) << c.text;
    }
}

TEST(JsonReader, ASaveKeepsTheLargerOfTwoNumbersAndOtherwiseTheFirst) {
    struct Case {
        const char* text;
        json value;
    };
    // Repeats are settled one at a time: with 1, 5, 3 the 5 replaces the 1 and the 3 is dropped.
    // Whole numbers and fractions compare by value, so 2.5 beats 2. Objects are not merged: the
    // first "ints" stays as it is, without the "b" of the second, though a key repeated inside it
    // is settled by the same rule.
    const Case cases[] = {
        {R"({"Tank1": 5, "Tank1": 1})", {{"Tank1", 5}}},
        {R"({"Tank1": 1, "Tank1": 5, "Tank1": 3})", {{"Tank1", 5}}},
        {R"({"music": 0.25, "music": 0.5})", {{"music", 0.5}}},
        {R"({"n": 2.5, "n": 2})", {{"n", 2.5}}},
        {R"({"n": 2, "n": "three"})", {{"n", 2}}},
        {R"({"ints": {"a": 1}, "ints": {"a": 9, "b": 2}})", {{"ints", {{"a", 1}}}}},
        {R"({"ints": {"a": 1, "a": 4}})", {{"ints", {{"a", 4}}}}},
    };
    for (const auto& c : cases) {
        const auto r = parseJson(c.text, "x", platform::DuplicateKeys::KeepLarger);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST(JsonReader, ParseErrorNamesSourceLineAndColumn) {
    const auto r = parseJson("{\n  \"a\": 1,\n  \"b\": 2,}", "scenes/gameplay.json");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_null());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(r.error.rfind("scenes/gameplay.json: line 3, column 10: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find("unexpected '}'"), std::string::npos) << r.error;
    // The JSON library puts this tag in front of its own messages; the reader must strip it.
    EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;
}

TEST(JsonReader, ParseErrorPositionsAreOneBased) {
    struct Case {
        const char* text;
        const char* where;
    };
    // A newline starts the next line at column 1. Input that ends too early is reported one past
    // its last byte: "[1, 2" has five bytes, so column 6.
    const Case cases[] = {
        {"}", "line 1, column 1:"},     {"[1, 2", "line 1, column 6:"},       // end of input, just after the last byte
        {"[1,\n", "line 2, column 1:"}, {"[1]\n  x", "line 2, column 3:"},    // trailing content
        {"", "line 1, column 1:"},      {"[\"abc\n\"]", "line 1, column 6:"}, // a raw newline inside a string
    };
    for (const auto& c : cases) {
        const auto r = parseJson(c.text, "f");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.rfind(std::string("f: ") + c.where, 0), 0u) << "text: " << c.text << "\nerror: " << r.error;
    }
}

TEST(JsonReader, RejectsWhatStrictJsonRejects) {
    for (const char* text : {"[1,]", "{\"a\" 1}", "[1] [2]", "// c\n[1]", "[01]", "[NaN]", "[Infinity]", "{'a': 1}",
                             "[\"\xff\"]", "[\"\\ud800\"]"}) {
        const auto r = parseJson(text, "src");
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error.rfind("src: line 1, column ", 0), 0u) << r.error;
    }
}

TEST(JsonReader, NothingButWhiteSpaceMayFollowTheValue) {
    using namespace std::string_literals;
    // The text is a std::string, built with the s suffix, because a plain C string would end at
    // the first NUL and lose the bytes under test.
    struct Case {
        std::string text;
        const char* where;
    };
    // A NUL byte used to end the input, so each of these passed as the value before it.
    const Case cases[] = {
        {"{\"version\":1}\0NOT JSON {{{"s, "line 1, column 14: a NUL byte"},
        {"[1]\n\0"s, "line 2, column 1: a NUL byte"},
        {"[1] \0 "s, "line 1, column 5: a NUL byte"},
        {"\0"s, "line 1, column 1: a NUL byte"},
        {"[\"a\0b\"]"s, "line 1, column 4: a NUL byte"},
        {"[1, \0 2]"s, "line 1, column 5: a NUL byte"},
        {"[1,, \0]"s, "line 1, column 4: syntax error"}, // an earlier error is named first
        {"[1] x"s, "line 1, column 5: syntax error"},
        {"{} {}"s, "line 1, column 4: syntax error"},
    };
    // The reported place is that of the first offence: in "[1,, \0]" the second comma at column 4
    // comes before the NUL at column 6. In the first case the object takes 13 bytes, so the NUL is
    // at 14.
    for (const auto& c : cases) {
        const auto r = parseJson(c.text, "f");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.value.is_null());
        EXPECT_EQ(r.error.rfind(std::string("f: ") + c.where, 0), 0u) << "error: " << r.error;
    }
    // These four are all the white space JSON knows.
    EXPECT_TRUE(parseJson("{} \n\t\r ", "f").ok());
}

TEST(JsonReader, ANumberTooLargeForADoubleIsAnErrorWithAPosition) {
    // The largest double is about 1.8e308. The number must be refused, not turned into infinity.
    const auto r = parseJson("[1,\n 1e400]", "n.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind("n.json: line 2, column ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find("1e400"), std::string::npos) << r.error;
}

TEST(JsonReader, NestingUpToTheLimitIsAccepted) {
    const auto r = parseJson(nested(kMaxJsonDepth, "1"), "deep");
    ASSERT_TRUE(r.ok()) << r.error;
    const json* v = &r.value;
    // Steps down through one array per level; what remains after the last step is the scalar,
    // which shows that it does not count as a level.
    for (int i = 0; i < kMaxJsonDepth; ++i) {
        ASSERT_TRUE(v->is_array());
        v = &(*v)[0];
    }
    EXPECT_EQ(*v, 1);
}

TEST(JsonReader, NestingPastTheLimitIsAnError) {
    // One level too many. The error stands at the opening bracket that goes over, the 65th, not at
    // the end of the text.
    const auto r = parseJson(nested(kMaxJsonDepth + 1), "deep.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "deep.json: line 1, column 65: nesting deeper than 64 levels");
}

TEST(JsonReader, AHundredThousandDeepArrayIsAnErrorNotACrash) {
    const auto r = parseJson(nested(100000), "huge.json");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_null());
    EXPECT_NE(r.error.find("nesting deeper than 64 levels"), std::string::npos) << r.error;
    // The same column as for 65 levels: the depth is refused as soon as it is passed, so a parser
    // or destructor that recurses once per level cannot run out of stack.
    EXPECT_EQ(r.error.rfind("huge.json: line 1, column 65: ", 0), 0u) << r.error;
}

TEST(JsonReader, DeepUnclosedNestingIsAnErrorNotACrash) {
    // The missing brackets are an error too, but the depth is passed long before the end of the
    // input, so that is what gets reported.
    const auto r = parseJson(std::string(100000, '['), "open.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nesting deeper"), std::string::npos) << r.error;
}

TEST(JsonReader, DeepObjectsCountToo) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "{\"a\":\n";
    text += "1";
    for (int i = 0; i < 1000; ++i) text += "}";
    const auto r = parseJson(text, "obj.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "obj.json: line 65, column 1: nesting deeper than 64 levels");
}

TEST(JsonReader, BracketsInsideStringsDoNotCount) {
    const std::string brackets(1000, '[');
    // The real depth is 2. The escaped quote in the middle must not end the string, or the
    // thousand brackets after it would count as nesting; those in the object's key must not count
    // either.
    const auto r = parseJson("[\"" + brackets + "\\\"" + brackets + "\", {\"[{[{\": 1}]", "s");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value[0], brackets + "\"" + brackets);
    // ... and a deep document after a string with an escaped quote is still measured right.
    const auto deep = parseJson("[\"\\\"[\", " + nested(kMaxJsonDepth) + "]", "s");
    ASSERT_FALSE(deep.ok());
    // The outer bracket is level 1 and the nested part starts at column 9, so level 65 is its 64th
    // bracket: 9 + 63 = 72.
    EXPECT_EQ(deep.error, "s: line 1, column 72: nesting deeper than 64 levels");
}

class JsonFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shared by the tests of one process, while the process id separates processes, so no two
        // tests get the same folder.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("fs-json-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Taking the error code keeps remove_all from throwing during clean-up.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // The stream is a temporary, so the file is complete and closed when the path is returned.
        // Binary mode writes the bytes unchanged, which the size cap test counts on.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    fs::path dir_;
};

TEST_F(JsonFileTest, ReadsAFile) {
    const auto p = write("a.json", R"({"x": [1, 2]})");
    const auto r = readJsonFile(p);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value["x"][1], 2);
}

TEST_F(JsonFileTest, ParseErrorsNameTheFile) {
    const auto p = write("bad.json", "{\n  \"x\": }");
    const auto r = readJsonFile(p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind(p.string() + ": line 2, column 8: ", 0), 0u) << r.error;
}

TEST_F(JsonFileTest, AMissingFileCannotBeRead) {
    const auto p = dir_ / "missing.json";
    const auto r = readJsonFile(p);
    ASSERT_FALSE(r.ok());
    // The part after the path is the system's own text for a missing file.
    EXPECT_EQ(r.error, "cannot read " + p.string() + ": No such file or directory");
}

TEST_F(JsonFileTest, AFolderCannotBeRead) {
    const auto r = readJsonFile(dir_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "cannot read " + dir_.string() + ": it is a folder");
}

TEST_F(JsonFileTest, AFifoIsRefusedWithoutBlocking) {
    const auto p = dir_ / "fifo";
    // A plain open for reading waits until some process opens the other end for writing. None does
    // here, so a reader that opened the pipe that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
    const auto r = readJsonFile(p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "cannot read " + p.string() + ": not a regular file");
}

TEST_F(JsonFileTest, AFileOverItsFormatsCapIsRefusedUnread) {
    // One bracket, 2000 spaces and one bracket are 2002 bytes. A cap of 2002 lets the file through
    // and 2001 does not, so the cap itself is still allowed.
    const auto p = write("big.json", "[" + std::string(2000, ' ') + "]");
    EXPECT_TRUE(readJsonFile(p, 2002).ok());
    const auto r = readJsonFile(p, 2001);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "cannot read " + p.string() + ": larger than 2001 bytes");
    EXPECT_EQ(platform::sizeText(platform::kMaxSaveFileBytes), "256 KiB");
    EXPECT_EQ(platform::sizeText(platform::kMaxSceneFileBytes), "2 MiB");
}

TEST_F(JsonFileTest, AnEmptyFileIsAParseError) {
    const auto p = write("empty.json", "");
    const auto r = readJsonFile(p);
    ASSERT_FALSE(r.ok());
    // The position matches that of empty text: the end of input, at the very first column.
    EXPECT_EQ(r.error.rfind(p.string() + ": line 1, column 1: ", 0), 0u) << r.error;
}

// --- number conversions ---------------------------------------------------------------------

struct IntCase {
    json value;
    std::optional<std::int32_t> expected;
    std::string why; // the exact reason when expected is empty
};

TEST(JsonReader, ToInt32Table) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const IntCase cases[] = {
        {json::parse("0"), 0, ""},
        {json::parse("-7"), -7, ""},
        {json::parse("2147483647"), 2147483647, ""},
        {json::parse("-2147483648"), std::numeric_limits<std::int32_t>::min(), ""},
        {json::parse("2147483648"), std::nullopt, "2147483648 does not fit a 32-bit integer"},
        {json::parse("-2147483649"), std::nullopt, "-2147483649 does not fit a 32-bit integer"},
        {json::parse("18446744073709551615"), std::nullopt, "18446744073709551615 does not fit a 32-bit integer"},
        {json::parse("2.0"), 2, ""},
        {json::parse("-0.0"), 0, ""},
        {json::parse("1e2"), 100, ""},
        {json::parse("2147483647.0"), 2147483647, ""},
        {json::parse("-2147483648.0"), std::numeric_limits<std::int32_t>::min(), ""},
        {json::parse("2147483648.0"), std::nullopt, "2147483648.0 does not fit a 32-bit integer"},
        {json::parse("2.5"), std::nullopt, "2.5 is not a whole number"},
        {json::parse("-0.5"), std::nullopt, "-0.5 is not a whole number"},
        {json::parse("1e300"), std::nullopt, "1e+300 does not fit a 32-bit integer"},
        {json::parse("-1e300"), std::nullopt, "-1e+300 does not fit a 32-bit integer"},
        {json::parse("1e-300"), std::nullopt, "1e-300 is not a whole number"},
        {json(nan), std::nullopt, "NaN is not a finite number"},
        {json(inf), std::nullopt, "infinity is not a finite number"},
        {json(-inf), std::nullopt, "-infinity is not a finite number"},
        {json("3"), std::nullopt, "expected a number, found a string"},
        {json(true), std::nullopt, "expected a number, found a boolean"},
        {json(nullptr), std::nullopt, "expected a number, found null"},
        {json::array({1}), std::nullopt, "expected a number, found an array"},
        {json::object(), std::nullopt, "expected a number, found an object"},
    };
    for (const auto& c : cases) {
        // The marker shows whether the conversion wrote a reason: success must leave the caller's
        // string alone, and failure must replace it.
        std::string why = "untouched";
        const auto got = toInt32(c.value, &why);
        // The library dumps NaN and infinity as null, so a failure in those rows prints "null" as
        // its value.
        EXPECT_EQ(got, c.expected) << c.value.dump();
        if (c.expected)
            EXPECT_EQ(why, "untouched") << c.value.dump();
        else
            EXPECT_EQ(why, c.why) << c.value.dump();
        // The reason is optional; leaving it out must not change the result.
        EXPECT_EQ(toInt32(c.value), c.expected) << "without a reason: " << c.value.dump();
    }
}

struct FloatCase {
    json value;
    std::optional<float> expected;
    std::string why;
};

// Loss of precision is accepted and overflow is not. 1e-300 becomes 0, and 18446744073709551615
// becomes 2^64, the nearest float. 3.4028235e38 lies slightly above FLT_MAX but rounds down to it,
// while 3.5e38 is too far above to do so.
TEST(JsonReader, ToFloat32Table) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FloatCase cases[] = {
        {json::parse("0.5"), 0.5f, ""},
        {json::parse("0.1"), 0.1f, ""},
        {json::parse("-3"), -3.0f, ""},
        {json::parse("7"), 7.0f, ""},
        {json::parse("18446744073709551615"), 18446744073709551615.0f, ""},
        {json::parse("-9223372036854775808"), -9223372036854775808.0f, ""},
        {json::parse("3.4028234663852886e38"), FLT_MAX, ""},
        {json::parse("3.4028235e38"), FLT_MAX, ""}, // FLT_MAX's shortest text, a bit above it
        {json::parse("-3.4028235e38"), -FLT_MAX, ""},
        {json::parse("3.5e38"), std::nullopt, "3.5e+38 does not fit a 32-bit float"},
        {json::parse("1e300"), std::nullopt, "1e+300 does not fit a 32-bit float"},
        {json::parse("-1e300"), std::nullopt, "-1e+300 does not fit a 32-bit float"},
        {json::parse("1e-300"), 0.0f, ""},
        {json::parse("1e-40"), 1e-40f, ""}, // subnormal
        {json(nan), std::nullopt, "NaN is not a finite number"},
        {json(inf), std::nullopt, "infinity is not a finite number"},
        {json(-inf), std::nullopt, "-infinity is not a finite number"},
        {json("0.5"), std::nullopt, "expected a number, found a string"},
        {json(false), std::nullopt, "expected a number, found a boolean"},
        {json(nullptr), std::nullopt, "expected a number, found null"},
        {json::array(), std::nullopt, "expected a number, found an array"},
    };
    for (const auto& c : cases) {
        std::string why = "untouched";
        const auto got = toFloat32(c.value, &why);
        // Exact comparison works because the expected literals are rounded to the nearest float as
        // well.
        EXPECT_EQ(got, c.expected) << c.value.dump();
        if (c.expected)
            EXPECT_EQ(why, "untouched") << c.value.dump();
        else
            EXPECT_EQ(why, c.why) << c.value.dump();
        EXPECT_EQ(toFloat32(c.value), c.expected) << "without a reason: " << c.value.dump();
    }
}

TEST(JsonReader, ToFloat32JustBelowTheRoundingEdgeGivesFltMax) {
    // FLT_MAX is 2^128 - 2^104 and the next step up would be 2^128, so this edge lies exactly
    // halfway. A tie rounds to the even neighbour, here 2^128, which no float holds, so the edge
    // itself is refused. The next double below it still rounds down to FLT_MAX.
    const double edge = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    EXPECT_EQ(toFloat32(json(std::nextafter(edge, 0.0))), FLT_MAX);
    EXPECT_EQ(toFloat32(json(edge)), std::nullopt);
}

} // namespace
