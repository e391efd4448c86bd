/*
 * Sorts the command line into options and paths, then feeds the paths in the order given through
 * one runner and one batch, whose closing status becomes the command's own.
 */
#include "ScenarioCommand.hpp"

#include "scenario/ScenarioBatch.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: fieldstrike scenario [-v] FILE|DIR ...\n"
    "  runs scenario files; a folder means every *.scenario.json below it\n"
    "  -v, --verbose   prints each step as it runs, the scene changes and the diagnostic lines\n";

} // namespace

int runScenarios(const std::vector<std::string>& args, const fs::path& defaultBuildList, std::ostream& out,
                 std::ostream& err) {
    bool verbose = false;
    std::vector<std::string> paths;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "-v" || a == "--verbose") {
            verbose = true;
        } else if (a.starts_with("-")) {
            // A path that begins with a dash lands here too; written as ./-name it passes as a
            // path.
            err << "fieldstrike scenario: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            // Paths are only collected here, so a wrong option after them still ends the command
            // before any scenario has run.
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        err << "fieldstrike scenario: name at least one scenario file or folder\n" << kUsage;
        return 2;
    }

    platform::ScenarioRunner runner(defaultBuildList);
    if (verbose) runner.setTrace(&out);
    platform::ScenarioBatch batch(runner);
    for (const auto& a : paths) batch.run(a, out);
    batch.finish(out);
    return batch.exitStatus();
}
