/*
 * Both functions add one message to `errors` and return null without touching the scene or opening
 * the file; entries already in `errors` are kept.
 */
#include "platform/SceneFile.hpp"

#include "platform/Scene.hpp"

namespace platform {

std::unique_ptr<Scene> SceneFile::load(Engine&, const std::filesystem::path& file, const std::string&, int,
                                       std::vector<std::string>& errors) {
    errors.push_back(file.string() + ": scene files cannot be read yet");
    return nullptr;
}

std::shared_ptr<SceneObject> SceneFile::buildPrefab(Scene&, const Prefab& prefab, std::vector<std::string>& errors) {
    errors.push_back("prefab " + prefab.name + ": prefabs cannot be built yet");
    return nullptr;
}

} // namespace platform
