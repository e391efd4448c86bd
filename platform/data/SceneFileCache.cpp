/*
 * Keeps parsed JSON files by path and reads one again only when its modification time or size has
 * changed.
 */
#include "platform/data/SceneFileCache.hpp"

#include "platform/data/JsonReader.hpp"

namespace platform {

std::shared_ptr<const nlohmann::json> SceneFileCache::get(const std::filesystem::path& file, std::size_t maxBytes,
                                                          std::string& error) {
    // With error codes a missing file does not throw here; readJsonFile() gets to report it.
    std::error_code timeError, sizeError;
    const auto time = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool known = !timeError && !sizeError;
    const std::string key = file.string();
    // The limit is tested again, as the entry may come from a call with a larger one.
    if (known && size <= maxBytes) {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.time == time && it->second.size == size) return it->second.parsed;
    }
    JsonResult read = readJsonFile(file, maxBytes);
    if (!read.ok()) {
        // Drops the old entry, so a broken file leaves no stale JSON behind.
        entries_.erase(key);
        error = read.error;
        return nullptr;
    }
    auto parsed = std::make_shared<const nlohmann::json>(std::move(read.value));
    if (known) entries_[key] = Entry{time, size, parsed};
    return parsed;
}

std::shared_ptr<const nlohmann::json> SceneFileCache::get(const std::filesystem::path& file, std::string& error) {
    return get(file, kMaxSceneFileBytes, error);
}

} // namespace platform
