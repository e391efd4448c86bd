#pragma once
// Parsed scene files kept between loads. A scene loaded again (a restarted level, the level screen
// after every level) is built from the kept parse instead of reading and parsing its file again;
// a file whose size or modification time changed since is read again, so an edited scene shows.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class SceneFileCache {
  public:
    // The parsed file, or null with the reading or parsing error in `error` (never kept).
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
