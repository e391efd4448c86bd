#pragma once
// Runs scenario files: each from a fresh process state (statics reset, a new engine, an in-memory
// settings store seeded from the file), step by step, and says whether it passed and, if not,
// which step went wrong: "step 7 (expect active): expected Canvas/Play active true, found false".
// The parsed scene files and build lists are kept from one scenario to the next (each file is
// parsed again once it changes), since most scenarios load the same few scenes.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/Scenario.hpp"

namespace platform {

class SceneFileCache;

struct ScenarioOutcome {
    enum class Status {
        Passed,
        Failed,     // a step or check went wrong, or a scene did not load
        Invalid,    // the file is not a valid scenario: nothing ran
        Unreadable, // the file (or its build list) cannot be read or parsed
    };
    Status status = Status::Passed;
    std::string name; // the scenario's name, else its file name
    std::filesystem::path file;
    std::string message; // "" when passed
    // Where a failed run stood: the scene then loaded and the last diagnostic lines.
    std::string scene;
    std::vector<std::string> lastLog;

    bool passed() const { return status == Status::Passed; }
    // "<file>: <message>".
    std::string describe() const;
};

class ScenarioRunner {
  public:
    // `defaultBuildList` is what "scenes": "default" means: the bundled build list.
    explicit ScenarioRunner(std::filesystem::path defaultBuildList);

    ScenarioOutcome runFile(const std::filesystem::path& file) const;
    // A scenario already parsed, as if read from `file` (relative paths start from its folder).
    ScenarioOutcome runJson(const nlohmann::json& doc, const std::filesystem::path& file) const;
    ScenarioOutcome run(const Scenario& scenario) const;

    // Prints each step as it runs, each scene change and each diagnostic line to `trace`
    // (`fieldstrike scenario -v`); null for none.
    void setTrace(std::ostream* trace) { trace_ = trace; }

    static constexpr std::size_t kLastLogLines = 5;

  private:
    std::filesystem::path defaultBuildList_;
    std::shared_ptr<SceneFileCache> files_;
    std::ostream* trace_ = nullptr;
};

} // namespace platform
