#pragma once
// Parsed scene files and build lists kept between loads. A scene loaded again (a restarted level,
// the level screen after every level, the next scenario over the same scenes) is built from the
// kept parse instead of reading and parsing its file again; a file whose size or modification time
// changed since is read again, so an edited scene shows. A file that does not read or parse is
// never kept: its error comes again at every load.
//
// An engine keeps one of its own; engines run one after another (the scenario runner's) may share
// one. The kept parses are never changed, so one engine's scene cannot alter what the next loads.
// Not for use from two threads at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class SceneFileCache {
  public:
    // The parsed file, or null with the reading or parsing error in `error`. `maxBytes` caps the
    // file's size as readJsonFile does.
    std::shared_ptr<const nlohmann::json> get(const std::filesystem::path& file, std::size_t maxBytes,
                                              std::string& error);
    // A scene file (capped at kMaxSceneFileBytes).
    std::shared_ptr<const nlohmann::json> get(const std::filesystem::path& file, std::string& error);

  private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> parsed;
    };
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace platform
