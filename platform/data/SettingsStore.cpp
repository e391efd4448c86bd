#include "platform/data/SettingsStore.hpp"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/data/JsonReader.hpp"

static_assert(sizeof(int) == sizeof(std::int32_t), "settings hold 32-bit ints");

namespace platform {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using IntMap = std::map<std::string, int, std::less<>>;
using FloatMap = std::map<std::string, float, std::less<>>;

std::string errnoText(int error) { return std::generic_category().message(error); }

// A key as a JSON string. Keys come from the game's code; one that is not valid UTF-8 is written
// with U+FFFD in place of the bad bytes rather than making the whole file unwritable.
std::string quote(std::string_view key) {
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool sameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The shortest text that reads back as exactly this float (0.1f is written "0.1", not
// "0.10000000149011612"), falling back to the exact double when reading that text as a double and
// rounding it to a float would not give the same float back.
std::string floatText(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec == std::errc()) {
        double d = 0.0;
        const auto read = std::from_chars(buffer, written.ptr, d);
        if (read.ec == std::errc() && read.ptr == written.ptr) {
            const auto back = toFloat32(json(d));
            if (back && sameFloat(*back, value)) return json(d).dump();
        }
    }
    return json(static_cast<double>(value)).dump();
}

// Checks the shape of a settings document and reads it into the maps; "" or what is wrong.
std::string readDocument(const json& doc, IntMap& ints, FloatMap& floats) {
    if (!doc.is_object()) return "the top level is not an object";
    for (const auto& item : doc.items()) {
        const std::string& name = item.key();
        if (name != "version" && name != "ints" && name != "floats") return "unknown entry " + quote(name);
    }
    const auto version = doc.find("version");
    if (version == doc.end()) return "no \"version\"";
    std::string why;
    const auto number = toInt32(*version, &why);
    if (!number) return "\"version\": " + why;
    if (*number != 1) return "version " + std::to_string(*number) + " is not supported (expected 1)";

    if (const auto section = doc.find("ints"); section != doc.end()) {
        if (!section->is_object()) return "\"ints\" is not an object";
        for (const auto& item : section->items()) {
            const auto value = toInt32(item.value(), &why);
            if (!value) return "\"ints\"." + quote(item.key()) + ": " + why;
            ints.emplace(item.key(), *value);
        }
    }
    if (const auto section = doc.find("floats"); section != doc.end()) {
        if (!section->is_object()) return "\"floats\" is not an object";
        for (const auto& item : section->items()) {
            const auto value = toFloat32(item.value(), &why);
            if (!value) return "\"floats\"." + quote(item.key()) + ": " + why;
            if (ints.contains(item.key())) return quote(item.key()) + " is both an int and a float";
            floats.emplace(item.key(), *value);
        }
    }
    return "";
}

// rename() that never replaces an existing file: 0, or -1 with errno (EEXIST when `to` is taken).
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // A file system without RENAME_NOREPLACE: a hard link cannot replace anything either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return -1;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves a bad file to a new name beside it. The kept name, or "" with `reason` set.
std::string keepAside(const fs::path& file, std::string& reason) {
    const std::string base = file.string() + ".corrupt-" + timestamp();
    for (int n = 1; n <= 10000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameNoReplace(file, candidate) == 0) return candidate;
        if (errno != EEXIST) {
            reason = errnoText(errno);
            return "";
        }
    }
    reason = "every name tried is taken";
    return "";
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SettingsStore::defaultPath() {
    const fs::path tail = fs::path("fieldstrike") / "settings.json";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / tail;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) return tail; // nowhere better: the current folder
    return fs::path(home) / ".local" / "share" / tail;
}

std::string SettingsStore::load() {
    ints_.clear();
    floats_.clear();
    dirty_ = false;
    loaded_ = true;
    blocked_.clear();
    if (file_.empty()) return "";

    std::error_code ec;
    const auto status = fs::symlink_status(file_, ec);
    if (status.type() == fs::file_type::not_found) return ""; // first run
    // A folder is nobody's broken save: it is not ours to move, and not ours to replace.
    if (fs::is_directory(file_, ec)) {
        blocked_ = file_.string() + " is a folder, not a settings file";
        return "unusable settings file: " + blocked_ +
               "; it is left as it is: the settings start empty and will not be saved";
    }

    std::string problem;
    IntMap ints;
    FloatMap floats;
    const JsonResult read = readJsonFile(file_);
    if (!read.ok()) {
        problem = read.error;
    } else {
        const std::string shape = readDocument(read.value, ints, floats);
        if (!shape.empty()) problem = file_.string() + ": " + shape;
    }
    if (problem.empty()) {
        ints_ = std::move(ints);
        floats_ = std::move(floats);
        return "";
    }

    std::string reason;
    const std::string kept = keepAside(file_, reason);
    if (!kept.empty())
        return "unusable settings file: " + problem + "; it was kept as " + kept + " and the settings start empty";
    blocked_ = file_.string() + " is unusable and could not be moved aside (" + reason + ")";
    return "unusable settings file: " + problem + "; it could not be moved aside (" + reason +
           "), so it is left as it is: the settings start empty and will not be saved";
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (const auto other = floats_.find(key); other != floats_.end()) {
        floats_.erase(other);
        dirty_ = true;
    }
    const auto it = ints_.find(key);
    if (it == ints_.end()) {
        ints_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) return;
    if (const auto other = ints_.find(key); other != ints_.end()) {
        ints_.erase(other);
        dirty_ = true;
    }
    const auto it = floats_.find(key);
    if (it == floats_.end()) {
        floats_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (!sameFloat(it->second, value)) {
        it->second = value;
        dirty_ = true;
    }
}

std::optional<int> SettingsStore::findInt(std::string_view key) const {
    const auto it = ints_.find(key);
    if (it == ints_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> SettingsStore::findFloat(std::string_view key) const {
    const auto it = floats_.find(key);
    if (it == floats_.end()) return std::nullopt;
    return it->second;
}

bool SettingsStore::has(std::string_view key) const {
    return ints_.find(key) != ints_.end() || floats_.find(key) != floats_.end();
}

void SettingsStore::clear() {
    ints_.clear();
    floats_.clear();
    dirty_ = true;
}

std::string SettingsStore::contents() const {
    std::string out = "{\n  \"version\": 1,\n  \"ints\": {";
    bool first = true;
    for (const auto& [key, value] : ints_) {
        out += first ? "\n    " : ",\n    ";
        out += quote(key) + ": " + std::to_string(value);
        first = false;
    }
    out += first ? "},\n  \"floats\": {" : "\n  },\n  \"floats\": {";
    first = true;
    for (const auto& [key, value] : floats_) {
        out += first ? "\n    " : ",\n    ";
        out += quote(key) + ": " + floatText(value);
        first = false;
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

std::string SettingsStore::flush() {
    if (!dirty_) return "";
    if (file_.empty()) {
        dirty_ = false;
        return "";
    }
    const std::string name = file_.string();
    if (!blocked_.empty()) return "not saving settings: " + blocked_;
    std::error_code ec;
    if (!loaded_ && fs::symlink_status(file_, ec).type() != fs::file_type::not_found)
        return "not saving settings: " + name + " already exists and was never loaded (call load() first)";

    std::string text;
    try {
        text = contents();
    } catch (const std::exception& e) {
        return "cannot write " + name + ": " + e.what();
    }

    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    // Create missing folders, remembering them so that each new entry is made durable too.
    std::vector<fs::path> created;
    for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        created.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (!created.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot write " + name + ": cannot create the folder " + folder.string() + ": " + ec.message();
        for (const auto& dir : created) syncFolder(dir.has_parent_path() ? dir.parent_path() : fs::path("."));
    }

    // A temporary file of our own beside the target, so that the rename is atomic.
    fs::path temp;
    int fd = -1;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp = folder / (file_.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        return "cannot write " + name + ": cannot create a temporary file in " + folder.string() + ": " +
               errnoText(error);
    }

    auto failed = [&](int error, const std::string& step) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return "cannot write " + name + ": " + step + ": " + errnoText(error);
    };
    if (!writeAll(fd, text)) {
        const int error = errno;
        return failed(error, "writing " + temp.string());
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        return failed(error, "syncing " + temp.string());
    }
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) {
        const int error = errno;
        return failed(error, "closing " + temp.string());
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int error = errno;
        return failed(error, "renaming " + temp.string() + " over it");
    }

    // The new file is in place; make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int error = errno;
        return "cannot write " + name + ": opening the folder to sync it: " + errnoText(error);
    }
    const int synced = ::fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (synced != 0 && syncError != EINVAL)
        return "cannot write " + name + ": syncing the folder: " + errnoText(syncError);

    dirty_ = false;
    loaded_ = true;
    return "";
}

} // namespace platform
