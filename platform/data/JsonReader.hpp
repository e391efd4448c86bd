#pragma once
// Safe reading of outside JSON (scene files, the build list, scenario files, the save file).
//
// Every reader of outside data goes through here so that nothing a file says can become undefined
// behaviour: nesting is bounded, parse errors name the source with a line and column, and numbers
// are converted to 32-bit fields only when they fit.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonResult {
    nlohmann::json value; // null when !ok()
    std::string error;    // "" on success
    bool ok() const { return error.empty(); }
};

// Arrays and objects nested deeper than this are rejected (a top-level array is depth 1).
constexpr int kMaxJsonDepth = 64;
// Size caps, one a format, each far above what the format needs, so that any file up to its cap
// parses in well under a second and a bounded amount of memory (a parsed value takes up to about
// thirty times its text). readJsonFile refuses a larger file before reading it into memory.
constexpr std::size_t kMaxJsonFileBytes = 64u * 1024u * 1024u;    // anything else read as JSON
constexpr std::size_t kMaxSceneFileBytes = 2u * 1024u * 1024u;    // the largest bundled scene is ~50 KiB
constexpr std::size_t kMaxBuildListBytes = 256u * 1024u;          // a dozen scenes and four settings
constexpr std::size_t kMaxSaveFileBytes = 256u * 1024u;           // a save is a few hundred bytes
constexpr std::size_t kMaxScenarioFileBytes = 8u * 1024u * 1024u; // recorded runs are the long ones

// What a key given twice in one object does.
enum class DuplicateKeys {
    Error,      // an error at the second one (scene, build-list and scenario files: a slip to fix)
    KeepLarger, // where both are numbers, the larger stays, else the first (a save: the progress stays)
};

// Parses `text` as one strict JSON value (no comments, valid UTF-8 strings). Only white space may
// follow the value: anything else, a NUL byte included, is an error at that byte.
// `source` names the text in errors: "scenes/gameplay.json: line 3, column 7: syntax error while
// parsing object - unexpected '}'; expected string literal". Lines and columns count from 1;
// columns count bytes. Nesting deeper than kMaxJsonDepth is an error, found without recursion.
// A repeated key is "FILE: line 4, column 23: the key "name" is given twice in one object", at
// the second one, unless `duplicates` says otherwise.
JsonResult parseJson(std::string_view text, std::string_view source, DuplicateKeys duplicates = DuplicateKeys::Error);

// Reads and parses a file; errors name the file as given. An unreadable file (missing, a folder,
// not a regular file, larger than `maxBytes`) gives "cannot read <file>: <reason>".
JsonResult readJsonFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxJsonFileBytes,
                        DuplicateKeys duplicates = DuplicateKeys::Error);

// "64 MiB", "256 KiB", "100 bytes": a cap as errors and docs give it.
std::string sizeText(std::size_t bytes);

// Conversions that reject what would be undefined behaviour or silent loss: non-numbers, NaN and
// infinities, numbers out of range and, for integers, fractions. A whole number written as a
// float (2.0, 1e2) is accepted as an integer. On failure they return std::nullopt and, when `why`
// is given, set it to a short reason: "1e+300 does not fit a 32-bit integer", "2.5 is not a whole
// number", "expected a number, found a string".
std::optional<std::int32_t> toInt32(const nlohmann::json& v, std::string* why = nullptr);
// Any integer is accepted (rounded to the nearest float); a float must be finite and within
// +-FLT_MAX. Values too small for a float become 0 or a subnormal, which is well defined.
std::optional<float> toFloat32(const nlohmann::json& v, std::string* why = nullptr);
// The same, writing the float to `out` and returning whether it converted: for the many numbers
// of a scene file (a terrain's heights), where handing back an optional<float> costs more than
// the conversion.
bool readFloat32(const nlohmann::json& v, float& out, std::string* why = nullptr);

} // namespace platform
