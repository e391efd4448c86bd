/*
 * Reads the build list and loads each of its scenes into one engine, which is never run. Loading
 * and the scene-name pass add to the same error vector, so both kinds of problem are printed and
 * counted together. The name pass needs a loaded scene; it learns a component's bindings from the
 * component's own field description, so no component type is named here.
 */
#include "CheckCommand.hpp"

#include <filesystem>
#include <system_error>

#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/SceneFile.hpp"

namespace {

// Gathers the bindings among a component's fields (a button's onClick, a slider's onValueChanged).
class BindingFields : public platform::FieldVisitor {
  public:
    std::vector<std::pair<std::string, const std::vector<platform::Binding>*>> found;

    // Fields that hold no bindings fail the `get_if` and are passed over. What is kept is a
    // pointer to the component's own vector, so the component must outlive `found`.
    void visit(std::string_view name, platform::FieldKind, platform::FieldRef ref, std::string_view) override {
        if (auto* b = std::get_if<platform::BindingsField>(&ref.slot))
            found.emplace_back(std::string(name), b->bindings);
    }
};

// A bound argument that names a scene must name one of the build list: the load would only log.
void checkSceneNames(const platform::Scene& scene, const platform::BuildList& list, const std::string& file,
                     std::vector<std::string>& errors) {
    for (platform::LogicComponent* component : scene.components()) {
        BindingFields fields;
        component->describe(fields);
        for (const auto& [field, bindings] : fields.found)
            for (std::size_t i = 0; i < bindings->size(); ++i) {
                const platform::Binding& b = (*bindings)[i];
                const auto* name = std::get_if<std::string>(&b.arg);
                // Leaves out a binding without an operation, one whose operation takes no scene
                // name and one whose argument is not a string. A negative index means the list has
                // no such scene.
                if (!b.op || !b.op->argIsSceneName || !name || list.indexOf(*name) >= 0) continue;
                errors.push_back(file + ": " + component->object().path() + ": " + std::string(component->type().name) +
                                 "." + field + "[" + std::to_string(i) + "]: " + b.description + " names the scene \"" +
                                 *name + "\", which is not in the build list");
            }
    }
}

} // namespace

int runCheck(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
             std::ostream& err) {
    constexpr const char* kUsage =
        "usage: fieldstrike check [DIR]   (DIR holds build.json; default: the bundled scenes)\n";
    // Help is looked for in all the words before an option is refused, so `check --bad --help`
    // prints the usage and returns 0.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    for (const auto& a : args)
        if (a.starts_with("-")) {
            err << "fieldstrike check: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    if (args.size() > 1) {
        err << "fieldstrike check: one folder at most, found " << args.size() << " arguments\n" << kUsage;
        return 2;
    }
    // A folder becomes its build.json; any other path, even a missing one, is left for
    // readBuildList to judge.
    std::filesystem::path listFile = args.empty() ? defaultScenes : std::filesystem::path(args[0]);
    std::error_code ec;
    if (std::filesystem::is_directory(listFile, ec)) listFile /= "build.json";

    platform::BuildList list;
    // Without a list there is nothing to load, so this counts as one error and ends the check.
    if (std::string error = platform::readBuildList(listFile, list); !error.empty()) {
        out << error << "\n0 scenes checked, 1 errors\n";
        return 1;
    }
    platform::Engine engine;
    std::size_t errorCount = 0;
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i) {
        std::vector<std::string> errors;
        auto scene =
            platform::SceneFile::load(engine, list.fileOf(i), list.scenes[static_cast<std::size_t>(i)].name, i, errors);
        // A scene that did not load has no components to walk, but its errors are still printed
        // and counted, and the next scene gets its turn.
        if (scene) checkSceneNames(*scene, list, list.fileOf(i).string(), errors);
        for (const auto& e : errors) out << e << "\n";
        errorCount += errors.size();
    }
    out << list.scenes.size() << " scenes checked, " << errorCount << " errors\n";
    return errorCount == 0 ? 0 : 1;
}
