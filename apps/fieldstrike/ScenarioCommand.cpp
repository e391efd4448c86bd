#include "ScenarioCommand.hpp"

#include "scenario/ScenarioBatch.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: fieldstrike scenario FILE|DIR ...\n"
                               "  runs scenario files; a folder means every *.scenario.json below it\n";

} // namespace

int runScenarios(const std::vector<std::string>& args, const fs::path& defaultBuildList, std::ostream& out,
                 std::ostream& err) {
    if (args.empty()) {
        err << "fieldstrike scenario: name at least one scenario file or folder\n" << kUsage;
        return 2;
    }
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a.starts_with("-")) {
            err << "fieldstrike scenario: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }

    platform::ScenarioRunner runner(defaultBuildList);
    platform::ScenarioBatch batch(runner);
    for (const auto& a : args) batch.run(a, out);
    batch.finish(out);
    return batch.exitStatus();
}
