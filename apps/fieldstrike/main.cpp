// fieldstrike: the game's command line. Each subcommand lives in its own file.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BundledScenes.hpp"
#include "CheckCommand.hpp"
#include "ComponentsCommand.hpp"
#include "PlayCommand.hpp"
#include "PlaytestBatch.hpp"
#include "PlaytestCommand.hpp"
#include "ScenarioCommand.hpp"
#ifdef FS_HAVE_WINDOW
#include "window/sdl/WindowCommand.hpp"
#endif

#ifndef FS_VERSION
// Stands in only when the build defines no version; --version then prints "fieldstrike unknown".
#define FS_VERSION "unknown"
#endif
#ifndef FS_DEFAULT_SCENES
#define FS_DEFAULT_SCENES "scenes"
#endif
#ifndef FS_SCENES_FROM_BINARY
#define FS_SCENES_FROM_BINARY "../share/fieldstrike/scenes"
#endif

namespace {

// Kept by hand beside the dispatch in main, so a new command needs a line here and a branch there.
// It goes to stderr after a usage mistake and to stdout when asked for.
constexpr const char* kUsage =
    "usage: fieldstrike <command> [options]\n"
    "commands:\n"
    "  play [options]          starts the game at its first scene and lets a bot play it\n"
    "                          (fieldstrike play --help lists the options)\n"
    "  playtest [options]      many bot runs in parallel and an HTML report for level designers;\n"
    "                          playtest merge and playtest compare join and compare results\n"
    "                          (fieldstrike playtest --help lists the options)\n"
    "  scenario FILE|DIR ...   runs scenario files; a folder means every *.scenario.json below it\n"
    "  window [options]        the game in a desktop window, or --bot to watch the bot play it\n"
    "                          (fieldstrike window --help lists the options)\n"
    "  check [DIR]             loads and validates every scene of a build list\n"
    "  components [TYPE ...]   lists every component type with its fields and operations\n"
    "  help                    shows this text\n"
    "  --version               prints the version\n";

} // namespace

// Picks one handler by the first argument and returns its result as the exit status. A missing or
// unknown command gives 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "fieldstrike: name a command\n" << kUsage;
        return 2;
    }
    const std::string command = args.front();
    // The name was copied out first, because erasing shifts the next argument to the front: "check
    // maps" leaves just "maps" for the handler.
    args.erase(args.begin());
    const std::string scenes = bundledScenes(FS_SCENES_FROM_BINARY, FS_DEFAULT_SCENES).string();

    if (command == "play") return runPlay(args, scenes, std::cout, std::cerr);
    if (command == "playtest") {
        // The attempts run in this same binary, as its hidden worker command.
        std::error_code ec;
        WorkerCommand worker;
        // On Linux this link names the running executable, so the path holds even when the shell
        // found the program through PATH and argv[0] is a bare name. With ec passed, a failure is
        // reported there instead of thrown.
        worker.program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) worker.program = argv[0];
        // isatty(2) is 1 only when stderr is a terminal, not a file or pipe.
        return runPlaytest(args, scenes, worker, std::cout, std::cerr, isatty(2) == 1);
    }
    if (command == "playtest-worker") return runPlaytestWorker(args, std::cout, std::cerr);
    if (command == "window") {
#ifdef FS_HAVE_WINDOW
        return runWindow(args, scenes, std::cout, std::cerr);
#else
        // The command stays known in a build without the window, so the user learns how to get it,
        // with status 1 instead of the 2 of an unknown command.
        std::cerr << "fieldstrike window: this fieldstrike was built without the window. Install its packages\n"
                     "(as root: scripts/ensure-deps.sh window, or apt-get install libsdl2-dev libepoxy-dev\n"
                     "libimgui-dev libstb-dev fonts-dejavu-core), then configure again so that cmake finds them\n"
                     "(rm -rf build && make build).\n";
        return 1;
#endif
    }
    // Takes the build list file itself, where play and check take its folder: "scenes" becomes
    // "scenes/build.json".
    if (command == "scenario") return runScenarios(args, scenes + "/build.json", std::cout, std::cerr);
    if (command == "check") return runCheck(args, scenes, std::cout, std::cerr);
    if (command == "components") return runComponents(args, std::cout, std::cerr);
    if (command == "--version" || command == "version") {
        std::cout << "fieldstrike " << FS_VERSION << "\n";
        return 0;
    }
    if (command == "help" || command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    // Reached only when no branch above matched, since each of them returns.
    std::cerr << "fieldstrike: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}
