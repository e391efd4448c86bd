/*
 * Reads the build list from JSON and turns requests to change scene into one index at a time for
 * the engine to load. The load calls only record: an immediate request sits in pending_,
 * background ones in async_, shared with their callers. takeDue advances the background loads and
 * hands out the index that is due, but leaves the active scene as it was. sceneChanged must follow
 * once that scene is current; it updates the indices and cancels what was still waiting.
 */
#include "platform/SceneManager.hpp"

#include <algorithm>
#include <set>

#include "platform/data/JsonReader.hpp"
#include "platform/data/SceneFileCache.hpp"
#include "platform/services/Log.hpp"

namespace platform {

int BuildList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string BuildList::setting(std::string_view key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
}

// at() throws std::out_of_range for a bad index; the -1 of indexOf turns into a huge value and
// throws as well.
std::filesystem::path BuildList::fileOf(int index) const {
    return folder / scenes.at(static_cast<std::size_t>(index)).file;
}

namespace {

// A text from the file as errors show it: quoted, with control bytes escaped.
std::string quotedText(const std::string& text) {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw while an error message is being built.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// "" or why `file` cannot name a scene file of a build list: scene files lie inside the list's
// folder, so a list cannot make the game open (and echo in its errors) any other file.
std::string containedFileProblem(const std::string& file) {
    if (file.empty()) return "\"file\" is empty";
    if (file.find('\0') != std::string::npos) return "\"file\" " + quotedText(file) + " holds a NUL byte";
    const std::filesystem::path path(file);
    if (path.has_root_path())
        return "\"file\" " + quotedText(file) + " is an absolute path; name it relative to the build list's folder";
    // Works on the text alone: "a/../b.json" becomes "b.json" and passes, "a/../../b.json" becomes
    // "../b.json" and is refused, and "a/.." becomes ".", the folder itself.
    const std::filesystem::path normal = path.lexically_normal();
    if (normal.empty() || normal == "." || *normal.begin() == "..")
        return "\"file\" " + quotedText(file) + " leaves the build list's folder";
    return {};
}

} // namespace

// Everything is gathered in a local list and moved to `out` at the very end, so an error at any
// point leaves the caller's list as it was.
std::string readBuildList(const std::filesystem::path& file, BuildList& out, SceneFileCache* files) {
    std::shared_ptr<const nlohmann::json> parsed;
    if (files) {
        std::string error;
        parsed = files->get(file, kMaxBuildListBytes, error);
        if (!parsed) return error;
    } else {
        JsonResult read = readJsonFile(file, kMaxBuildListBytes);
        if (!read.ok()) return read.error;
        parsed = std::make_shared<const nlohmann::json>(std::move(read.value));
    }
    const auto& j = *parsed;
    const std::string where = file.string() + ": ";
    if (!j.is_object()) return where + "a build list is an object with \"scenes\"";
    BuildList list;
    list.folder = file.parent_path();
    for (const auto& [key, value] : j.items())
        if (key != "scenes" && key != "settings") return where + "unknown key \"" + key + "\"";
    // operator[] on a const json needs the key to exist, so contains() has to come first, here and
    // in the checks below.
    if (!j.contains("scenes") || !j["scenes"].is_array()) return where + "\"scenes\" must be an array";
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& s = j["scenes"][i];
        const std::string at = where + "scenes[" + std::to_string(i) + "]: ";
        if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() ||
            !s["file"].is_string())
            return at + "each scene needs a \"name\" and a \"file\" (strings)";
        std::string name = s["name"].get<std::string>();
        if (name.empty()) return at + "empty scene name";
        if (!names.insert(name).second) return at + "scene " + quotedText(name) + " is listed twice";
        std::string sceneFile = s["file"].get<std::string>();
        if (std::string problem = containedFileProblem(sceneFile); !problem.empty()) return at + problem;
        list.scenes.push_back({std::move(name), std::move(sceneFile)});
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) return where + "\"settings\" must be an object";
        for (const auto& [key, value] : j["settings"].items()) {
            if (!value.is_string()) return where + "settings." + key + " must be a string";
            list.settings[key] = value.get<std::string>();
        }
    }
    out = std::move(list);
    return {};
}

void SceneManager::load(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_->write("cannot load scene " + std::to_string(index) + ": the build list has " +
                    std::to_string(sceneCount()) + " scenes");
        return;
    }
    pending_ = index;
}

void SceneManager::load(std::string_view name) {
    int index = build_.indexOf(name);
    if (index < 0) {
        log_->write("cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return;
    }
    pending_ = index;
}

// The caller gets an object even when the request is refused: it comes back already cancelled and
// is not put in async_, so its progress stays at 0.
std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
    auto op = std::make_shared<AsyncLoad>();
    if (index < 0 || index >= sceneCount()) {
        log_->write("cannot load scene " + std::to_string(index) + " in the background: the build list has " +
                    std::to_string(sceneCount()) + " scenes");
        op->cancelled_ = true;
        return op;
    }
    op->index_ = index;
    op->requesterScene = sceneSerial_;
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    int index = build_.indexOf(name);
    if (index < 0) {
        log_->write("cannot load scene \"" + std::string(name) + "\" in the background: it is not in the build list");
        auto op = std::make_shared<AsyncLoad>();
        op->cancelled_ = true;
        return op;
    }
    return loadAsync(index);
}

// An immediate request beats the background loads and cancels them at once, before the engine has
// tried to load the new scene.
std::optional<int> SceneManager::takeDue() {
    if (pending_) {
        for (auto& op : async_) op->cancelled_ = true;
        async_.clear();
        return std::exchange(pending_, std::nullopt);
    }
    for (std::size_t i = 0; i < async_.size(); ++i) {
        auto& op = *async_[i];
        // With steps of 0.3 a load reaches 0.9 on its third call. min() pins it to exactly 0.9f,
        // so the comparison below holds however long the gate stays shut.
        op.progress_ = std::min(0.9f, op.progress_ + kLoadStep);
        if (op.progress_ >= 0.9f && op.allowSceneActivation) {
            op.progress_ = 1.0f;
            op.done_ = true;
            int index = op.index_;
            // Taken out of the list before sceneChanged runs, so this load ends as done and is not
            // marked cancelled with the others. Returning here also leaves later entries without
            // progress this frame.
            async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
            return index;
        }
    }
    return std::nullopt;
}

// Going from scene 0 to 3 sets previousIndex_ to 0; reloading 3 leaves it at 0. The serial goes up
// in both cases.
void SceneManager::sceneChanged(int index, const std::string& name) {
    // A reload (a restart) keeps where the player came from.
    if (index != activeIndex_) previousIndex_ = activeIndex_;
    activeIndex_ = index;
    activeName_ = name;
    pending_.reset();
    ++sceneSerial_;
    // A background load dies with the scene that asked for it.
    for (auto& op : async_) op->cancelled_ = true;
    async_.clear();
}

} // namespace platform
