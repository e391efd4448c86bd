#include "CheckCommand.hpp"

#include <filesystem>
#include <system_error>

#include "platform/Engine.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/SceneManager.hpp"

#ifndef FS_DEFAULT_SCENES
#define FS_DEFAULT_SCENES "scenes"
#endif

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage =
        "usage: fieldstrike check [DIR]   (DIR holds build.json; default: the bundled scenes)\n";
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
    std::filesystem::path listFile =
        args.empty() ? std::filesystem::path(FS_DEFAULT_SCENES) : std::filesystem::path(args[0]);
    std::error_code ec;
    if (std::filesystem::is_directory(listFile, ec)) listFile /= "build.json";

    platform::BuildList list;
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
        for (const auto& e : errors) out << e << "\n";
        errorCount += errors.size();
    }
    out << list.scenes.size() << " scenes checked, " << errorCount << " errors\n";
    return errorCount == 0 ? 0 : 1;
}
