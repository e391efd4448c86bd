#pragma once
// A folder of its own for a playtest's throw-away files (the attempts' saves), removed with it.
// In memory where the system has a memory file system (/dev/shm): a save on disk waits for the
// disk at every write (the store syncs it), which costs an attempt several times its play.

#include <filesystem>

class PlaytestFolder {
  public:
    // A new folder below `parent`; below /dev/shm or the system's temporary folder when empty.
    explicit PlaytestFolder(const std::filesystem::path& parent = {});
    ~PlaytestFolder();
    PlaytestFolder(const PlaytestFolder&) = delete;
    PlaytestFolder& operator=(const PlaytestFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
