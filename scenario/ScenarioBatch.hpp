#pragma once
// A run of many scenarios, as `fieldstrike scenario FILE|DIR ...` makes it: one line for each
// scenario ("ok   NAME", or "FAIL NAME: FILE: step N (KIND): expected ..., found ..." followed by
// the scene and the last diagnostic lines; "INVALID NAME: FILE: ..." for a file that cannot be read
// or is no valid scenario), then the closing line "N passed, N failed" (", N invalid" when any),
// and the exit status that goes with them. A scenario without a name of its own is named by its
// file alone.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/ScenarioRunner.hpp"

namespace platform {

class ScenarioBatch {
  public:
    explicit ScenarioBatch(const ScenarioRunner& runner) : runner_(&runner) {}

    // Runs a scenario file, or every *.scenario.json below a folder (recursively, in name order),
    // printing a line for each. A folder that cannot be read or holds no scenario is one failure.
    void run(const std::filesystem::path& fileOrFolder, std::ostream& out);
    // Takes in the counts of a batch run elsewhere (in another process of `scenario -j N`).
    void add(int passed, int failed, int invalid);
    // Prints "N passed, N failed" and, when any, ", N invalid".
    void finish(std::ostream& out) const;

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    int invalid() const { return invalid_; }
    // 0 when all passed, 1 when any failed, 2 when a file or folder could not be read or a file
    // is not a valid scenario.
    int exitStatus() const;

    // Every *.scenario.json below `folder`, in name order; "" or what made the folder unreadable.
    static std::string collect(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files);

  private:
    void fail(const ScenarioOutcome& outcome, std::ostream& out);
    void invalid(const std::string& what, const std::string& message, std::ostream& out);

    const ScenarioRunner* runner_;
    int passed_ = 0;
    int failed_ = 0;
    int invalid_ = 0;
};

} // namespace platform
