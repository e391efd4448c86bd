#pragma once
// The build list and scene-load requests. Immediate loads are carried out at the end of the
// frame (the last request of a frame wins); background loads progress over a few frames up to
// 0.9 and wait for their activation gate. Scenes are named only through the build list.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;
class SceneFileCache;

struct BuildEntry {
    std::string name;
    std::string file;
};

struct BuildList {
    std::filesystem::path folder;
    std::vector<BuildEntry> scenes;
    std::map<std::string, std::string, std::less<>> settings;

    int indexOf(std::string_view name) const; // -1 when unknown
    std::string setting(std::string_view key) const;
    std::filesystem::path fileOf(int index) const;
};

// Reads a build list; "" or an error naming the file and what is wrong. With `files`, a list
// parsed before and unchanged since is not parsed again.
std::string readBuildList(const std::filesystem::path& file, BuildList& out, SceneFileCache* files = nullptr);

// A background load, as its requester sees it.
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool cancelled() const { return cancelled_; }
    bool allowSceneActivation = true;
    int sceneIndex() const { return index_; }

  private:
    friend class SceneManager;
    int index_ = -1;
    int requesterScene = 0; // the serial of the scene that asked
    float progress_ = 0.0f;
    bool done_ = false;
    bool cancelled_ = false;
};

class SceneManager {
  public:
    static constexpr float kLoadStep = 0.3f; // progress per frame of a background load

    explicit SceneManager(Log& log) : log_(&log) {}
    void setBuildList(BuildList list) { build_ = std::move(list); }
    const BuildList& buildList() const { return build_; }
    int sceneCount() const { return static_cast<int>(build_.scenes.size()); }

    // The current scene.
    int activeIndex() const { return activeIndex_; }
    const std::string& activeName() const { return activeName_; }
    // The scene that was current before the active one (-1 at first): where a screen's back goes.
    int previousIndex() const { return previousIndex_; }
    // Counts the scenes made current so far, so a driver can tell a reload of the same scene.
    int sceneSerial() const { return sceneSerial_; }

    // Immediate loads, at the end of this frame. An unknown name or index is logged; nothing changes.
    void load(int index);
    void load(std::string_view name);
    // Background loads.
    std::shared_ptr<AsyncLoad> loadAsync(int index);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);

    // Engine side, at the end of a frame: the scene to load now, if any.
    std::optional<int> takeDue();
    // Engine side: the scene `index` (named `name`) is now current.
    void sceneChanged(int index, const std::string& name);
    std::size_t pendingBackground() const { return async_.size(); }

  private:
    Log* log_;
    BuildList build_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    int activeIndex_ = -1;
    int previousIndex_ = -1;
    std::string activeName_;
    int sceneSerial_ = 0;
};

} // namespace platform
