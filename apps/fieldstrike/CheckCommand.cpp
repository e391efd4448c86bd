/*
 * Checks each scene of a build list in turn and prints what is wrong with it. Arguments are
 * settled first, with mistakes going to `err` and status 2; from then on everything, an unreadable
 * list included, goes to `out`. One engine serves all the scenes, and a scene that fails to load
 * does not stop the loop, so one run reports on the whole list.
 */
#include "CheckCommand.hpp"

#include <filesystem>
#include <system_error>

#include "SceneChecks.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/SceneFile.hpp"

int runCheck(const std::vector<std::string>& args, const std::filesystem::path& defaultScenes, std::ostream& out,
             std::ostream& err) {
    constexpr const char* kUsage =
        "usage: fieldstrike check [DIR]   (DIR holds build.json; default: the bundled scenes)\n";
    // Help is looked for among all the words before any is rejected, so `check --bad -h` prints
    // the usage and returns 0.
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
    std::filesystem::path listFile = args.empty() ? defaultScenes : std::filesystem::path(args[0]);
    std::error_code ec;
    // With `ec` a missing path yields false instead of an exception, and goes on unchanged to
    // readBuildList, whose error is then printed.
    if (std::filesystem::is_directory(listFile, ec)) listFile /= "build.json";

    platform::BuildList list;
    if (std::string error = platform::readBuildList(listFile, list); !error.empty()) {
        out << error << "\n0 scenes checked, 1 errors\n";
        return 1;
    }
    platform::Engine engine;
    std::size_t errorCount = 0, warningCount = 0;
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i) {
        std::vector<std::string> errors, warnings;
        auto scene =
            platform::SceneFile::load(engine, list.fileOf(i), list.scenes[static_cast<std::size_t>(i)].name, i, errors);
        // Without a scene there is nothing for SceneChecks to examine, and only the load errors
        // are reported.
        if (scene) {
            SceneChecks checks(*scene, list, list.fileOf(i).string());
            // Appended, not assigned: a scene can load and still have left errors of its own in
            // the list.
            errors.insert(errors.end(), checks.errors.begin(), checks.errors.end());
            warnings = std::move(checks.warnings);
        }
        for (const auto& e : errors) out << e << "\n";
        for (const auto& w : warnings) out << "warning: " << w << "\n";
        errorCount += errors.size();
        warningCount += warnings.size();
    }
    out << list.scenes.size() << " scenes checked, " << errorCount << " errors";
    if (warningCount > 0) out << ", " << warningCount << " warnings";
    out << "\n";
    // Warnings are counted and printed but leave the status at 0.
    return errorCount == 0 ? 0 : 1;
}
