#include "platform/data/JsonReader.hpp"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using nlohmann::json;

// 1-based line and column (in bytes) of the byte at `index`; an index at or past the end names the
// position just after the last byte.
std::string positionText(std::string_view text, std::size_t index) {
    index = std::min(index, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1);
}

// Index of the bracket that first takes the nesting past kMaxJsonDepth, skipping strings; npos if
// none. Exact for any text whose prefix up to that point is valid JSON, which is what it is used
// for: locating the bracket at which the parser stopped.
std::size_t findTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > kMaxJsonDepth) return i;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return std::string_view::npos;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column
// 2: "; we give our own position, so keep only what went wrong.
std::string describe(const json::exception& ex) {
    std::string_view what = ex.what();
    if (what.starts_with("[json.exception.")) {
        const auto end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    if (what.starts_with("parse error")) {
        const auto end = what.find(": ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    return std::string(what);
}

// A pointer into the text that tells how far the parser has read, so that a SAX callback, which
// gets no position of its own, can name a line.
class ReadingAt {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingAt(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    ReadingAt& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    ReadingAt operator++(int) {
        ReadingAt before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingAt& other) const { return at_ == other.at_; }

  private:
    const char* at_;
    const char** reached_;
};

// Builds the document from nlohmann's (iterative) SAX parser, refusing to open a container past
// kMaxJsonDepth so that neither the parse nor anything done later with the value recurses deeply.
class DomBuilder {
  public:
    DomBuilder(DuplicateKeys duplicates, const char* begin) : duplicates_(duplicates), begin_(begin), reached_(begin) {}
    const char** reached() { return &reached_; }

    bool null() { return add(json(nullptr)); }
    bool boolean(bool value) { return add(json(value)); }
    bool number_integer(json::number_integer_t value) { return add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(json(value)); }
    bool string(json::string_t& value) { return add(json(std::move(value))); }
    bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(json::string_t& name) {
        json& object = *stack_.back();
        auto it = object.find(name);
        if (it == object.end()) {
            pending_ = &object[name];
            return true;
        }
        if (duplicates_ == DuplicateKeys::Error) {
            // The parser has just read the key's closing quote.
            duplicatePosition_ = static_cast<std::size_t>(reached_ - begin_) - 1;
            error_ = "the key \"" + name + "\" is given twice in one object";
            return false;
        }
        // Read aside, and weighed against the first once the whole text is in.
        seconds_.push_back({&*it, std::make_unique<json>()});
        pending_ = seconds_.back().value.get();
        return true;
    }
    // The numbers given twice keep the larger; anything else keeps the first.
    void settleDuplicates() {
        for (auto& [first, second] : seconds_)
            if (first->is_number() && second->is_number() && *first < *second) *first = std::move(*second);
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const json::exception& ex) {
        errorPosition_ = position;
        error_ = describe(ex);
        return false;
    }

    json& root() { return root_; }
    bool tooDeep() const { return tooDeep_; }
    // Where the repeated key ends, when that stopped the parse.
    std::optional<std::size_t> duplicatePosition() const { return duplicatePosition_; }
    const std::string& error() const { return error_; }
    std::size_t errorPosition() const { return errorPosition_; }

  private:
    json* place(json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        *pending_ = std::move(value);
        return pending_;
    }
    bool add(json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(json::value_t type) {
        if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        stack_.push_back(place(json(type)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    struct Second {
        json* first; // object members stay where they are as the document grows
        std::unique_ptr<json> value;
    };
    DuplicateKeys duplicates_;
    const char* begin_;
    const char* reached_;
    std::optional<std::size_t> duplicatePosition_;
    std::vector<Second> seconds_;
    json root_;
    std::vector<json*> stack_;
    json* pending_ = nullptr;
    bool tooDeep_ = false;
    std::string error_;
    std::size_t errorPosition_ = 0;
};

std::string errnoText(int error) { return std::generic_category().message(error); }

// Reads a whole regular file without blocking on FIFOs or reading unbounded amounts.
bool readWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& reason) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = errnoText(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = errnoText(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    const std::string tooLarge = "larger than " + sizeText(maxBytes);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        reason = tooLarge;
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errnoText(errno);
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            reason = tooLarge;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

std::string typeDescription(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    case json::value_t::binary:
        return "binary data";
    case json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

std::string nonFiniteText(double d) {
    if (std::isnan(d)) return "NaN";
    return d < 0 ? "-infinity" : "infinity";
}

template <typename T> std::optional<T> fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

bool failed(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// The opening quote of the string whose closing quote is at `close`.
std::size_t openingQuote(std::string_view text, std::size_t close) {
    for (std::size_t i = close; i-- > 0;) {
        if (text[i] != '"') continue;
        std::size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return i;
    }
    return 0;
}

} // namespace

JsonResult parseJson(std::string_view text, std::string_view source, DuplicateKeys duplicates) {
    // nlohmann's lexer takes a NUL byte for the end of the input, so "{}\0junk" would pass as "{}".
    // No JSON text holds a raw NUL (not even inside a string), so the parse stops short of the
    // first one and the NUL itself is the error, unless the text went wrong before it.
    const std::size_t nul = text.find('\0');
    const std::string_view head = nul == std::string_view::npos ? text : text.substr(0, nul);
    const char* begin = head.data();
    DomBuilder builder(duplicates, begin);
    const bool ok =
        json::sax_parse(ReadingAt(begin, builder.reached()), ReadingAt(begin + head.size(), builder.reached()),
                        &builder, json::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/false);
    JsonResult result;
    std::string where(source);
    const std::string nulError = ": a NUL byte, which JSON text never holds";
    if (ok && nul == std::string_view::npos) {
        builder.settleDuplicates();
        result.value = std::move(builder.root());
        return result;
    }
    if (auto close = builder.duplicatePosition()) {
        result.error = where + ": " + positionText(text, openingQuote(text, *close)) + ": " + builder.error();
        return result;
    }
    if (ok) {
        result.error = where + ": " + positionText(text, nul) + nulError;
        return result;
    }
    if (builder.tooDeep()) {
        where += ": ";
        const std::size_t at = findTooDeep(text);
        if (at != std::string_view::npos) where += positionText(text, at) + ": ";
        result.error = where + "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return result;
    }
    // nlohmann's position counts the bytes read, the offending one included.
    const std::size_t at = builder.errorPosition() > 0 ? builder.errorPosition() - 1 : 0;
    if (nul != std::string_view::npos && at >= nul) {
        result.error = where + ": " + positionText(text, nul) + nulError;
        return result;
    }
    result.error = where + ": " + positionText(text, at) + ": " +
                   (builder.error().empty() ? std::string("invalid JSON") : builder.error());
    return result;
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t KiB = 1024u;
    if (bytes >= KiB * KiB && bytes % (KiB * KiB) == 0) return std::to_string(bytes / (KiB * KiB)) + " MiB";
    if (bytes >= KiB && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

JsonResult readJsonFile(const std::filesystem::path& file, std::size_t maxBytes, DuplicateKeys duplicates) {
    std::string text;
    std::string reason;
    if (!readWholeFile(file, maxBytes, text, reason)) {
        JsonResult result;
        result.error = "cannot read " + file.string() + ": " + reason;
        return result;
    }
    return parseJson(text, file.string(), duplicates);
}

std::optional<std::int32_t> toInt32(const nlohmann::json& v, std::string* why) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    switch (v.type()) {
    case json::value_t::number_integer: {
        const auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return fail<std::int32_t>(why, v.dump() + " does not fit a 32-bit integer");
        return static_cast<std::int32_t>(i);
    }
    case json::value_t::number_unsigned: {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            return fail<std::int32_t>(why, v.dump() + " does not fit a 32-bit integer");
        return static_cast<std::int32_t>(u);
    }
    case json::value_t::number_float: {
        const double d = v.get<double>();
        if (!std::isfinite(d)) return fail<std::int32_t>(why, nonFiniteText(d) + " is not a finite number");
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return fail<std::int32_t>(why, v.dump() + " does not fit a 32-bit integer");
        if (std::trunc(d) != d) return fail<std::int32_t>(why, v.dump() + " is not a whole number");
        return static_cast<std::int32_t>(d);
    }
    default:
        return fail<std::int32_t>(why, "expected a number, found " + typeDescription(v));
    }
}

bool readFloat32(const nlohmann::json& v, float& out, std::string* why) {
    switch (v.type()) {
    case json::value_t::number_integer:
        out = static_cast<float>(v.get_ref<const json::number_integer_t&>());
        return true;
    case json::value_t::number_unsigned:
        out = static_cast<float>(v.get_ref<const json::number_unsigned_t&>());
        return true;
    case json::value_t::number_float: {
        const double d = v.get_ref<const json::number_float_t&>();
        if (!std::isfinite(d)) return failed(why, nonFiniteText(d) + " is not a finite number");
        // Doubles up to half a float step above FLT_MAX round to FLT_MAX (the shortest text of
        // FLT_MAX, 3.4028235e+38, is such a double); from 2^128 - 2^103 on they would be infinity.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::fabs(d) >= limit) return failed(why, v.dump() + " does not fit a 32-bit float");
        if (std::fabs(d) > static_cast<double>(FLT_MAX))
            out = d > 0 ? FLT_MAX : -FLT_MAX;
        else
            out = static_cast<float>(d);
        return true;
    }
    default:
        return failed(why, "expected a number, found " + typeDescription(v));
    }
}

std::optional<float> toFloat32(const nlohmann::json& v, std::string* why) {
    float f = 0.0f;
    if (!readFloat32(v, f, why)) return std::nullopt;
    return f;
}

} // namespace platform
