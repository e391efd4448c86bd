#include "ScenarioCommand.hpp"

#include <algorithm>
#include <system_error>

#include "platform/scenario/ScenarioRunner.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: fieldstrike scenario FILE|DIR ...\n"
                               "  runs scenario files; a folder means every *.scenario.json below it\n";

bool isScenarioFile(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.size() > 14 && name.ends_with(".scenario.json");
}

// Every scenario below `dir`, in name order, or what made the folder unreadable.
std::string collect(const fs::path& dir, std::vector<fs::path>& out) {
    std::error_code ec;
    std::vector<fs::path> found;
    fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && isScenarioFile(it->path())) found.push_back(it->path());
    }
    if (ec) return "cannot read " + dir.string() + ": " + ec.message();
    if (found.empty()) return "no *.scenario.json files below " + dir.string();
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    out.insert(out.end(), found.begin(), found.end());
    return {};
}

// Continuation lines of a long message (a scene's load errors) are indented under their scenario.
std::string indented(const std::string& message) {
    std::string s;
    for (char c : message) {
        s += c;
        if (c == '\n') s += "    ";
    }
    return s;
}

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
    int passed = 0;
    int failed = 0;
    bool unreadable = false;
    auto fail = [&](const std::string& name, const std::string& message) {
        out << "FAIL " << name << ": " << indented(message) << "\n";
        ++failed;
    };
    for (const auto& a : args) {
        std::vector<fs::path> files;
        std::error_code ec;
        if (fs::is_directory(a, ec)) {
            if (std::string e = collect(a, files); !e.empty()) {
                fail(a, e);
                unreadable = true;
                continue;
            }
        } else {
            files.emplace_back(a);
        }
        for (const auto& file : files) {
            platform::ScenarioOutcome outcome = runner.runFile(file);
            if (outcome.passed()) {
                out << "ok   " << outcome.name << "\n";
                ++passed;
                continue;
            }
            using Status = platform::ScenarioOutcome::Status;
            if (outcome.status == Status::Unreadable || outcome.status == Status::Invalid) unreadable = true;
            fail(outcome.name, outcome.describe());
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    if (unreadable) return 2;
    return failed > 0 ? 1 : 0;
}
