#include "platform/data/SettingsStore.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/data/Decimal.hpp"
#include "platform/data/JsonReader.hpp"

static_assert(sizeof(int) == sizeof(std::int32_t), "settings hold 32-bit ints");

namespace platform {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using IntMap = std::map<std::string, int, std::less<>>;
using FloatMap = std::map<std::string, float, std::less<>>;

std::string errnoText(int error) { return std::generic_category().message(error); }

// A key as a JSON string. The store takes only valid UTF-8 keys; the replacement is a last guard
// for messages about a file's keys.
std::string quote(std::string_view key) {
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool sameFloat(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The shortest text that reads back as exactly this float (0.1f is written "0.1", not
// "0.10000000149011612"), falling back to the exact double when reading that text as a double and
// rounding it to a float would not give the same float back.
std::string floatText(float value) {
    if (std::isfinite(value)) {
        const double d = decimalValue(value);
        const auto back = toFloat32(json(d));
        if (back && sameFloat(*back, value)) return json(d).dump();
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
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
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

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The file a save path leads to through symbolic links (the path itself when it is none). A link
// loop or a link that cannot be read ends the walk; the open or rename then reports it.
fs::path linkTarget(const fs::path& file) {
    fs::path at = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return at;
        at = to.is_absolute() ? to : folderOf(at) / to;
    }
    return at;
}

// Strict UTF-8, as a JSON string must be: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view text) {
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0)
                length = 2, code = lead & 0x1Fu;
            else if ((lead & 0xF0) == 0xE0)
                length = 3, code = lead & 0x0Fu;
            else if ((lead & 0xF8) == 0xF0)
                length = 4, code = lead & 0x07u;
            else
                return false;
            if (text.size() - i < length) return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) return false;
                code = (code << 6) | (next & 0x3Fu);
            }
            if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        }
        i += length;
    }
    return true;
}

// A key as a log line can show any bytes: printable ASCII as it is, the rest as \xNN.
std::string shownBytes(std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out + "\"";
}

// Removes what interrupted saves of `target` left beside it: "<name>.tmp-<pid>-<n>" files of
// processes that no longer run (or of this one, which is not saving now: saves are synchronous).
void removeStaleTemps(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!entry.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(entry).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string_view::npos) continue;
        if (rest.find('-', dash + 1) != std::string_view::npos) continue;
        long long pid = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + dash, pid);
        if (parsed.ec != std::errc() || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        const auto id = static_cast<pid_t>(pid);
        if (id != ::getpid() && (::kill(id, 0) == 0 || errno == EPERM)) continue; // a live process
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        stale.push_back(it->path());
    }
    for (const auto& path : stale) ::unlink(path.c_str());
}

struct TempFile {
    fs::path path;
};

// Writes `text` to a temporary file in `folder` named "<base>.tmp-<pid>-<n>", synced and closed,
// with the mode and owner of `like` when given. The file is made unnamed where the file system
// allows and gets its name only once whole, so no interruption leaves an empty or partial one.
// "" or what failed; on failure nothing is left behind.
std::string writeTemp(const fs::path& folder, const std::string& base, const std::string& text, const struct stat* like,
                      TempFile& temp, bool tryUnnamed = true) {
    const std::string stem = base + ".tmp-" + std::to_string(::getpid()) + "-";
    int fd = -1;
    bool unnamed = false;
#ifdef O_TMPFILE
    if (tryUnnamed) fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed = fd >= 0;
#endif
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp.path = folder / (stem + std::to_string(n));
        fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return "cannot create a temporary file in " + folder.string() + ": " + errnoText(errno);

    const std::string shown = unnamed ? "a temporary file in " + folder.string() : temp.path.string();
    auto failed = [&](int error, const std::string& step) {
        ::close(fd);
        if (!unnamed) ::unlink(temp.path.c_str());
        return step + " " + shown + ": " + errnoText(error);
    };
    if (like) {
        if ((like->st_uid != ::geteuid() || like->st_gid != ::getegid()) &&
            ::fchown(fd, like->st_uid, like->st_gid) != 0) {
            // Not ours to give away: the file keeps our owner.
        }
        if (::fchmod(fd, like->st_mode & 07777) != 0) return failed(errno, "setting the mode of");
    }
    if (!writeAll(fd, text)) return failed(errno, "writing");
    if (::fsync(fd) != 0) return failed(errno, "syncing");
    if (unnamed) {
        // Linking through /proc needs no privilege (AT_EMPTY_PATH would).
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        int linked = -1;
        for (int n = 0; n < 100 && linked != 0; ++n) {
            temp.path = folder / (stem + std::to_string(n));
            linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.path.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno != EEXIST) break;
        }
        if (linked != 0) {
            // No /proc, say: write it again the old way, under a name from the start.
            ::close(fd);
            return writeTemp(folder, base, text, like, temp, false);
        }
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.path.c_str());
        return "closing " + temp.path.string() + ": " + errnoText(error);
    }
    return "";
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

    const fs::path target = linkTarget(file_);
    removeStaleTemps(target);
    std::error_code ec;
    const auto status = fs::symlink_status(target, ec);
    if (status.type() == fs::file_type::not_found) return ""; // first run
    // A folder is nobody's broken save: it is not ours to move, and not ours to replace.
    if (fs::is_directory(target, ec)) {
        blocked_ = file_.string() + " is a folder, not a settings file";
        return "unusable settings file: " + blocked_ +
               "; it is left as it is: the settings start empty and will not be saved";
    }

    std::string problem;
    IntMap ints;
    FloatMap floats;
    const JsonResult read = readJsonFile(file_, kMaxSaveFileBytes, DuplicateKeys::KeepLarger);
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
    const std::string kept = keepAside(target, reason);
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

bool SettingsStore::acceptKey(std::string_view key) const {
    if (validUtf8(key)) return true;
    if (report_)
        report_("settings: the key " + shownBytes(key) +
                " is not valid UTF-8, so it cannot be saved; the value was not stored");
    return false;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (!acceptKey(key)) return;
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
    if (!std::isfinite(value) || !acceptKey(key)) return;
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
    const fs::path target = linkTarget(file_);
    std::error_code ec;
    if (!loaded_ && fs::symlink_status(target, ec).type() != fs::file_type::not_found)
        return "not saving settings: " + name + " already exists and was never loaded (call load() first)";

    std::string text;
    try {
        text = contents();
    } catch (const std::exception& e) {
        return "cannot write " + name + ": " + e.what();
    }
    if (text.size() > kMaxSaveFileBytes)
        return "cannot write " + name + ": it would be larger than " + sizeText(kMaxSaveFileBytes) +
               ", more than a save may be";

    const fs::path folder = folderOf(target);
    // Create missing folders, remembering them so that each new entry is made durable too.
    std::vector<fs::path> created;
    for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        created.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (!created.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot write " + name + ": cannot create the folder " + folder.string() + ": " + ec.message();
        for (const auto& dir : created) syncFolder(folderOf(dir));
    }

    // The new file takes the old one's mode (and owner, where we may set it).
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    TempFile temp;
    if (std::string error = writeTemp(folder, target.filename().string(), text, replacing ? &old : nullptr, temp);
        !error.empty())
        return "cannot write " + name + ": " + error;
    if (::rename(temp.path.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.path.c_str());
        return "cannot write " + name + ": renaming " + temp.path.string() + " over it: " + errnoText(error);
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
    ++writes_;
    return "";
}

} // namespace platform
