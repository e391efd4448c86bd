#pragma once
// A scenario file read and checked in full: its header, its build list, and its steps in a shape
// the runner can carry out without testing anything again. See design.md, "Scenario files".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/SceneManager.hpp"

namespace platform {

class SceneFileCache;

struct ScenarioStep {
    int number = 0;       // from 1, as messages count them
    std::string kind;     // "press", "expect text": what messages call the step
    std::string key;      // the step's own key: "press", "expect"
    nlohmann::json value; // the step's value, already checked against its kind
    int frames = 0;       // `frames` and `seconds`: how many frames to run
};

struct Scenario {
    std::filesystem::path file;
    std::string name;                    // the "name" header, else the file's name
    std::filesystem::path buildListFile; // the build list the scenes come from
    BuildList buildList;
    std::uint32_t seed = 1;
    std::optional<glm::vec2> screen;
    double frame = 1.0 / 60.0;
    std::vector<std::pair<std::string, nlohmann::json>> store; // key, {"int": n} or {"float": x}
    std::vector<std::pair<std::string, nlohmann::json>> statics;
    std::vector<ScenarioStep> steps;
};

// Reading a scenario. A file that cannot be read or parsed is an error of its own kind
// (`unreadable`), apart from a file that reads as JSON but is not a valid scenario.
struct ScenarioReadResult {
    std::string error; // "" when the scenario is valid; else what is wrong and where
    bool unreadable = false;
    bool ok() const { return error.empty(); }
};

// Reads and checks `file`. `defaultBuildList` is what "scenes": "default" means. Every problem
// names the header key or the step ("step 4 (press): ..."). With `files`, a build list parsed
// before and unchanged since is not parsed again.
ScenarioReadResult readScenario(const std::filesystem::path& file, const std::filesystem::path& defaultBuildList,
                                Scenario& out, SceneFileCache* files = nullptr);
// The same over a parsed document, as if it had been read from `file`.
ScenarioReadResult parseScenario(const nlohmann::json& doc, const std::filesystem::path& file,
                                 const std::filesystem::path& defaultBuildList, Scenario& out,
                                 SceneFileCache* files = nullptr);

// Whole frames that `seconds` of real time take at `frame` seconds a frame, rounding up, with
// a tolerance of 1e-9 s so that 0.4 s at 1/60 is 24 frames and not 25.
long long framesFor(double seconds, double frame);

} // namespace platform
