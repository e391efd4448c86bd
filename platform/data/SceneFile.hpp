#pragma once
// Scene files (JSON): reading, full validation, and building a scene or a prefab copy from them.
// Nothing runs until the whole file is valid; every error names the file, the object path, the
// component and the field.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class EngineContext;
class Scene;
class SceneObject;
struct Prefab;

class SceneFile {
  public:
    // A scene built and validated but not yet live (no moment has run), or null with `errors`.
    static std::unique_ptr<Scene> load(EngineContext& engine, const std::filesystem::path& file,
                                       const std::string& name, int buildIndex, std::vector<std::string>& errors);
    // The same from text in memory; `source` names it in errors as a file name would.
    static std::unique_ptr<Scene> loadText(EngineContext& engine, std::string_view text, const std::string& source,
                                           const std::string& name, int buildIndex, std::vector<std::string>& errors);
    // The same from a file parsed before (see SceneFileCache); `fileName` names it in errors.
    static std::unique_ptr<Scene> fromJson(EngineContext& engine, const nlohmann::json& j, const std::string& fileName,
                                           const std::string& name, int buildIndex, std::vector<std::string>& errors);
    // A detached copy of a prefab of `scene`, or null with `errors`.
    static std::shared_ptr<SceneObject> buildPrefab(Scene& scene, const Prefab& prefab,
                                                    std::vector<std::string>& errors);
};

} // namespace platform
