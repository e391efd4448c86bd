#pragma once
// What `fieldstrike check` looks for in a loaded scene beyond what loading validates: values
// that load but make no sense (a negative radius, a mass of 0), names of scenes the build list
// lacks, and loops it can see in the file (buttons that press each other, templates whose
// copies spawn copies of themselves).

#include <string>
#include <vector>

namespace platform {
class Scene;
class SceneObject;
class LogicComponent;
struct BuildList;
} // namespace platform

class SceneChecks {
  public:
    // `file` names the scene file in every line.
    SceneChecks(platform::Scene& scene, const platform::BuildList& list, std::string file);

    // Each line is "file: object path: Type.field: what is wrong".
    std::vector<std::string> errors;
    std::vector<std::string> warnings; // may be meant (a scale of 0, a template that spawns itself)

  private:
    void checkObjects();
    void checkObject(const platform::SceneObject& object, const std::string& where);
    void checkComponent(platform::LogicComponent& component, const std::string& where);
    void checkSceneNames();
    void checkClickLoops();
    void checkSpawnLoops();

    platform::Scene& scene_;
    const platform::BuildList& list_;
    std::string file_;
};
