#include "PlayCommand.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "BotChoice.hpp"
#include "Options.hpp"
#include "PlayReport.hpp"
#include "PlayTranscript.hpp"
#include "bot/Bot.hpp"
#include "botrun/Campaign.hpp"
#include "botrun/Recorder.hpp"
#include "platform/Engine.hpp"
#include "platform/packages/AdNetwork.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: fieldstrike play [--scenes DIR] [--save FILE] [--seed N] [--group G] [--levels N]\n"
    "                        [--mode MODE] [--skill SKILL] [--quiet] [--log FILE] [--record FILE]\n"
    "                        [--report FILE]\n"
    "  --scenes DIR   the folder with build.json (default: the bundled scenes)\n"
    "  --save FILE    the settings file (default: "
    "$XDG_DATA_HOME/fieldstrike/settings.json)\n"
    "  --seed N       the random seed, 0 to 4294967295 (default: chosen and printed)\n"
    "  --group G      the mission group to play, 1 to 4 (default 1)\n"
    "  --levels N     play up to level N of the group, 1 to 10 (default 10)\n"
    "  --mode MODE    missions (default), free-battle, air-combat or free-play (two minutes\n"
    "                 of it)\n"
    "  --skill SKILL  novice, average or expert (default): how quick and steady the bot is\n"
    "  --quiet        print the summary only\n"
    "  --log FILE     writes the engine's diagnostic lines to FILE\n"
    "  --record FILE  writes the run's input as a scenario that replays it\n"
    "  --report FILE  writes an HTML page of the levels played: win rates, times against the\n"
    "                 limits, losses, accuracy and a map of each level\n"
    "The bot plays from the highest level the group's level screen shows open (the save keeps\n"
    "the progress) up to level N. Ctrl-C stops it: the progress is saved and the summary printed.\n";

// Derives from BotChoice so that readBotChoice can fill the shared part in place. An empty
// optional means that file was not asked for.
struct PlayOptions : BotChoice {
    fs::path scenes;
    fs::path save;
    bool quiet = false;
    std::optional<fs::path> log;
    std::optional<fs::path> record;
    std::optional<fs::path> report;
};

// A file we are about to write: not a folder, in a folder that exists.
std::string writableFile(const std::string& option, const fs::path& file) {
    // With an error code the queries do not throw; one that fails counts as "not a folder".
    std::error_code ec;
    if (fs::is_directory(file, ec)) return option + ": " + file.string() + " is a folder, not a file";
    // A bare name such as `run.json` has an empty parent path, which would not pass as a folder,
    // so the current folder stands in.
    fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return option + ": there is no folder " + parent.string();
    return {};
}

std::string readOptions(const std::vector<std::string>& args, const fs::path& defaultScenes, PlayOptions& o) {
    Options options;
    if (std::string e = options.parse(
            args, {"scenes", "save", "seed", "group", "levels", "mode", "skill", "log", "record", "report"}, {"quiet"});
        !e.empty())
        return e;
    std::error_code ec;
    o.scenes = defaultScenes;
    if (const std::string* v = options.find("scenes")) {
        o.scenes = *v;
        if (!fs::is_directory(o.scenes, ec)) return "--scenes: there is no folder " + *v;
        if (!fs::is_regular_file(o.scenes / "build.json", ec)) return "--scenes: " + *v + " has no build.json";
    }
    o.save = platform::SettingsStore::defaultPath();
    if (const std::string* v = options.find("save")) {
        o.save = *v;
        if (fs::is_directory(o.save, ec)) return "--save: " + *v + " is a folder, not a file";
        // The store makes missing folders, but none can be made below a file.
        for (fs::path p = o.save.parent_path(); !p.empty(); p = p.parent_path()) {
            if (fs::exists(p, ec) && !fs::is_directory(p, ec))
                return "--save: " + p.string() + " is a file, so no save can be made at " + *v;
            if (p == p.parent_path()) break;
        }
    }
    if (std::string e = readBotChoice(options, o); !e.empty()) return e;
    o.quiet = options.has("quiet");
    for (auto [name, file] : {std::pair{"log", &o.log}, {"record", &o.record}, {"report", &o.report}}) {
        const std::string* v = options.find(name);
        if (!v) continue;
        if (std::string e = writableFile(std::string("--") + name, *v); !e.empty()) return e;
        *file = fs::path(*v);
    }
    return {};
}

// The build list as the record names it: the bundled one by "default", another one relative to
// the record's folder when they lie below it, so the pair can move together.
std::string scenesFor(const fs::path& scenes, const fs::path& defaultScenes, const fs::path& recordFile) {
    std::error_code ec;
    // Compares the folders on disk, not their spelling, so another path to the bundled scenes
    // still counts as the default. When the comparison fails the result is false and the path is
    // written out.
    if (fs::equivalent(scenes, defaultScenes, ec)) return "default";
    const fs::path list = fs::absolute(scenes / "build.json", ec);
    if (ec) return (scenes / "build.json").string();
    const fs::path folder = fs::absolute(recordFile, ec).parent_path();
    // Works on the text of the paths alone. For a record /a/run.json, scenes in /a/s give
    // `s/build.json`, while scenes in /b give `../b/build.json`, which the test below turns back
    // into the full path.
    fs::path relative = ec ? fs::path() : list.lexically_relative(folder);
    // Scenes outside the record's folder are named in full.
    if (relative.empty() || *relative.begin() == "..") return list.string();
    return relative.string();
}

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.10000000149011612.
double shortestDecimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // Begins as the plain widened value, which stays if the text cannot be read back.
    double d = value;
    std::from_chars(text, end, d);
    return d;
}

// Each entry names its type, as in {"int": 3}, so a float that happens to be whole is not taken
// for an int on replay.
nlohmann::json storeOf(const platform::SettingsStore& store) {
    nlohmann::json values = nlohmann::json::object();
    // A scenario's store has no empty key; the game never writes one.
    for (const auto& [key, value] : store.ints())
        if (!key.empty()) values[key] = {{"int", value}};
    for (const auto& [key, value] : store.floats())
        if (!key.empty()) values[key] = {{"float", shortestDecimal(value)}};
    return values;
}

// The run's input as a scenario: the same scenes, save and seed replay it, and it checks that the
// replay ends on the same screen with the same stored counts of unlocked levels.
std::string writeRecord(const fs::path& file, const std::string& scenes, std::uint32_t seed,
                        const nlohmann::json& startStore, botrun::Recorder& recorder, platform::Engine& engine,
                        bool quit) {
    nlohmann::json steps = recorder.steps();
    steps.push_back({{"expect", {{"scene", engine.scene().name()}}}});
    if (quit) steps.push_back({{"expect", {{"quit", true}}}});
    for (const char* key : {"Tank1", "Tank2", "Tank3", "Tank4"}) {
        if (auto v = engine.store().findInt(key))
            steps.push_back({{"expect", {{"store", key}, {"int", *v}}}});
        else
            steps.push_back({{"expect", {{"store", key}, {"absent", true}}}});
    }
    // One step a line: a long run stays readable and diffs well.
    const auto text = [](const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::ofstream f(file, std::ios::out | std::ios::trunc);
    f << "{\n \"name\": " << text("recorded play, seed " + std::to_string(seed)) << ",\n \"scenes\": " << text(scenes)
      << ",\n \"seed\": " << seed << ",\n \"store\": " << text(startStore) << ",\n \"steps\": [\n";
    for (std::size_t i = 0; i < steps.size(); ++i) f << "  " << text(steps[i]) << (i + 1 < steps.size() ? ",\n" : "\n");
    f << " ]\n}\n";
    f.close();
    if (!f) return "--record: cannot write " + file.string();
    return {};
}

const char* modeName(bot::PlayMode mode) {
    switch (mode) {
    case bot::PlayMode::Missions:
        return "missions";
    case bot::PlayMode::FreeBattle:
        return "free battle";
    case bot::PlayMode::AirCombat:
        return "air combat";
    case bot::PlayMode::FreePlay:
        return "free play";
    }
    return "missions";
}

// What the bot sets out to play; where in the group it starts it reads off the level screen.
bot::BotPlan planFor(const PlayOptions& o, std::uint32_t seed) {
    bot::BotPlan plan;
    plan.mode = o.mode;
    plan.group = o.mode == bot::PlayMode::FreeBattle ? 2 : o.group;
    plan.environment = static_cast<int>(seed % 4);
    plan.lastLevel = o.levels;
    return plan;
}

// Ctrl-C: the run finishes the frame under way, saves and prints what it played.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt(int) { interrupted = 1; }

// Short times keep their milliseconds: 0.1234 becomes "0.123 s", while 83.46 becomes "83.5 s".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, s < 10.0 ? "%.3f s" : "%.1f s", s);
    return text;
}

// A scene that did not load leaves the bot stuck on the screen before it: the player hears which
// one and why, as `check` would put it, without having to ask for the log. True when one failed.
bool reportFailedScene(const platform::Engine& engine, std::ostream& err) {
    if (engine.firstFailedScene().empty()) return false;
    constexpr int kShown = 5;
    err << "fieldstrike play: the scene \"" << engine.firstFailedScene() << "\" did not load:\n";
    std::istringstream errors(engine.firstFailedSceneErrors());
    int lines = 0;
    for (std::string line; std::getline(errors, line);)
        if (++lines <= kShown) err << "  " << line << "\n";
    if (lines > kShown) err << "  and " << (lines - kShown) << " more: fieldstrike check lists them all\n";
    return true;
}

} // namespace

int runPlay(const std::vector<std::string>& args, const fs::path& defaultScenes, std::ostream& out, std::ostream& err) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    PlayOptions o;
    if (std::string e = readOptions(args, defaultScenes, o); !e.empty()) {
        err << "fieldstrike play: " << e << "\n" << kUsage;
        return 2;
    }
    // Past a file-size limit (ulimit -f) a write would kill us with SIGXFSZ, the save half made;
    // ignored, the write fails with EFBIG and is reported as a full disk is.
    std::signal(SIGXFSZ, SIG_IGN);

    const fs::path buildFile = o.scenes / "build.json";
    platform::BuildList list;
    if (std::string e = platform::readBuildList(buildFile, list); !e.empty()) {
        err << "fieldstrike play: cannot start without the game's scenes: " << e << "\n";
        return 1;
    }
    if (list.scenes.empty()) {
        err << "fieldstrike play: " << buildFile.string() << " lists no scenes\n";
        return 1;
    }
    if (o.mode == bot::PlayMode::AirCombat && list.indexOf("AirCombat") < 0) {
        err << "fieldstrike play: " << buildFile.string() << " has no AirCombat scene to fly in\n";
        return 1;
    }
    if (o.mode == bot::PlayMode::FreePlay && list.indexOf("FreePlay") < 0) {
        err << "fieldstrike play: " << buildFile.string() << " has no FreePlay scene to play free play in\n";
        return 1;
    }

    platform::Engine engine;
    if (o.log && !engine.log().openFile(o.log->string())) {
        err << "fieldstrike play: --log: cannot write " << o.log->string() << ": " << engine.log().fileError() << "\n";
        return 2;
    }
    platform::SettingsStore store(o.save);
    // A save that cannot be read is kept aside: the player hears of it even when quiet.
    if (std::string note = store.load(); !note.empty()) err << "fieldstrike play: save: " << note << "\n";
    const nlohmann::json startStore = storeOf(store);
    const std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    const bot::BotPlan plan = planFor(o, seed);
    engine.setStore(std::move(store));
    engine.random().seed(seed);
    engine.scenes().setBuildList(list);

    std::ostream* transcript = o.quiet ? nullptr : &out;
    if (transcript) {
        if (plan.mode == bot::PlayMode::Missions)
            out << "fieldstrike play: mission group " << plan.group << ", up to level " << plan.lastLevel << ", skill "
                << bot::skillName(o.skill) << "\n";
        else
            out << "fieldstrike play: " << modeName(plan.mode) << ", skill " << bot::skillName(o.skill) << "\n";
        out << "save file: " << o.save.string() << "\n";
        out << "seed " << seed << (o.seed ? "" : " (chosen; --seed " + std::to_string(seed) + " repeats this run)")
            << "\n";
    }

    bot::Bot player(plan, bot::Skill::of(o.skill), seed);
    botrun::Recorder recorder;
    botrun::Campaign campaign(engine, player, o.record ? &recorder : nullptr);
    PlayTranscript lines(transcript);
    const auto wallStart = std::chrono::steady_clock::now();
    interrupted = 0;
    struct sigaction action {
    }, before{};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &before);
    const std::string started = campaign.run(&lines, 10.0 * 3600.0, &interrupted);
    sigaction(SIGINT, &before, nullptr);
    if (const std::string& e = started; !e.empty()) {
        err << "fieldstrike play: the first scene did not load:\n" << e << "\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool sceneFailed = reportFailedScene(engine, err);
    const bool quit = engine.hasQuit();
    const double runTime = engine.clock().unscaledTime();
    const double gameTime = engine.clock().time();
    engine.shutdown();
    // The engine logs a failed save; the player must hear of it even when the log is long, and so
    // must a script that runs us.
    int status = sceneFailed ? 1 : 0;
    bool saved = true;
    if (engine.store().dirty())
        if (std::string e = engine.store().flush(); !e.empty()) {
            err << "fieldstrike play: save: " << e << "\n";
            status = 1;
            saved = false;
        }
    if (o.log && !engine.log().fileError().empty()) {
        err << "fieldstrike play: --log: cannot write " << o.log->string() << ": " << engine.log().fileError() << "\n";
        status = 1;
    }

    if (o.record) {
        if (std::string e = writeRecord(*o.record, scenesFor(o.scenes, defaultScenes, *o.record), seed, startStore,
                                        recorder, engine, quit);
            !e.empty()) {
            err << "fieldstrike play: " << e << "\n";
            status = 1;
        }
    }
    if (o.report) {
        if (std::string e = writeReport(*o.report, player.results(), seed, plan, bot::skillName(o.skill), o.scenes);
            !e.empty()) {
            err << "fieldstrike play: --report: " << e << "\n";
            status = 1;
        }
    }

    int won = 0;
    for (const auto& r : player.results()) won += r.won ? 1 : 0;
    const std::size_t played = player.results().size();
    out << "summary: " << won << " of " << played << " level attempt(s) won";
    if (plan.mode == bot::PlayMode::Missions) {
        const std::string key = "Tank" + std::to_string(plan.group);
        out << "; \"" << key << "\" is now " << engine.store().getInt(key, 0);
    }
    out << "\n";
    if (!player.note().empty()) out << "  stopped: " << player.note() << "\n";
    if (campaign.interrupted())
        out << "  stopped: interrupted (Ctrl-C) on the screen \"" << engine.scene().name() << "\"\n";
    if (quit) out << "  the game quit\n";
    out << "  game time " << seconds(gameTime) << " (" << seconds(runTime) << " with the clock stopped too), wall time "
        << seconds(wall) << ": " << static_cast<long long>(wall > 0.0 ? runTime / wall : 0.0) << "x real time\n";
    out << (saved ? "  progress saved in " : "  progress NOT saved in ") << o.save.string() << "\n";
    if (o.record) out << "  input recorded as a scenario in " << o.record->string() << "\n";
    if (o.report) out << "  report written to " << o.report->string() << "\n";
    if (o.log)
        out << (engine.log().fileError().empty() ? "  diagnostic lines written to "
                                                 : "  diagnostic lines NOT all written to ")
            << o.log->string() << "\n";
    if (player.stuck()) status = status ? status : 1;
    // As a shell reports a program stopped by Ctrl-C.
    if (campaign.interrupted()) status = 128 + SIGINT;
    return status;
}
