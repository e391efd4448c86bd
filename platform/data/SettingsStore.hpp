#pragma once
// The settings store: player progress and settings as named 32-bit ints and floats, kept in a JSON
// file {"version": 1, "ints": {"Tank1": 2}, "floats": {"music": 0.5}} (design.md section 7).
//
// A write changes the value at once; flush() rewrites the file durably (temporary file in the same
// folder, fsync, rename over the old one, fsync the folder), so a crash leaves either the old file
// or the new one. The engine calls flush() at the end of a frame in which something changed and at
// quit; the destructor does NOT flush (dropping a store is what a crash looks like). Not
// thread-safe.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
  public:
    // In memory only: load() reads nothing and flush() writes nothing (scenarios, tests).
    SettingsStore();
    explicit SettingsStore(std::filesystem::path file);

    // $XDG_DATA_HOME/fieldstrike/settings.json when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/fieldstrike/settings.json (the password database's home when HOME is
    // unset).
    static std::filesystem::path defaultPath();

    // Reads the file, replacing what the store holds, and leaves the store clean. First it removes
    // the temporary files that interrupted saves of this file left beside it (those of processes
    // that no longer run). When the file is a symbolic link, the file it leads to is the save:
    // flush() replaces that file, keeping the link and the file's mode. Returns "" when
    // all is well, including when the file does not exist (an empty store). An unreadable or
    // corrupt file (bad JSON, wrong shape, a value that does not fit) is renamed aside to a new
    // name beside it ("settings.json.corrupt-YYYYMMDD-HHMMSS", "-2", "-3"... when taken), the store
    // starts empty and the returned message names the file, what is wrong and where the old file
    // was kept. The bad file is never overwritten or deleted: if it cannot be moved aside, the
    // message says so and every later flush() refuses to write until a load() succeeds. A folder
    // in the file's place is left where it is, in the same way.
    std::string load();

    int getInt(std::string_view key, int fallback = 0) const;          // fallback unless an int
    float getFloat(std::string_view key, float fallback = 0.0f) const; // fallback unless a float
    // A key holds one type: setting an int replaces a float of that key, and the other way round.
    // Setting the value a key already holds does not make the store dirty. A key that is not valid
    // UTF-8 could not be written to the file as it is: the write is refused and reported.
    void setInt(std::string_view key, int value);
    // A NaN or infinite value cannot be written to the file: it is ignored (the key keeps what it
    // had).
    void setFloat(std::string_view key, float value);
    // Where refused writes are reported, one line each (the engine's log); unset, they are dropped.
    void setReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }
    std::optional<int> findInt(std::string_view key) const;
    std::optional<float> findFloat(std::string_view key) const;
    bool has(std::string_view key) const;
    void clear(); // forget everything (marks dirty)
    bool dirty() const { return dirty_; }
    // Every value by key, in key order (a recorded run starts its replay from these).
    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    // Writes the file if something changed since the last flush (or load); creates the folder when
    // missing. Returns "" or an error message naming the file; on error the store stays dirty, the
    // old file is untouched and no temporary file is left behind. A store over a file that was
    // never load()ed refuses to replace an existing file (that would lose the player's progress).
    // The temporary file has no name until it is whole, so a crash never leaves an empty one.
    std::string flush();

    const std::filesystem::path& file() const { return file_; } // empty when in memory only
    // How many times flush() has written the file: a front end whose files need one more step to
    // last (the web page's browser storage) does it when this changes.
    std::uint64_t writes() const { return writes_; }

  private:
    std::string contents() const;
    bool acceptKey(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    bool dirty_ = false;
    std::uint64_t writes_ = 0;
    bool loaded_ = false; // load() was called: the file's old contents are accounted for
    std::string blocked_; // why flush() must not write: a bad file could not be kept aside
    std::function<void(const std::string&)> report_;
};

} // namespace platform
