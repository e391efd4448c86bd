#include "PlayCommand.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Options.hpp"
#include "platform/Engine.hpp"
#include "platform/packages/AdNetwork.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: fieldstrike play [--scenes DIR] [--save FILE] [--seed N] [--group G] [--levels N]\n"
    "                        [--log FILE] [--record FILE]\n"
    "  --scenes DIR   the folder with build.json (default: the bundled scenes)\n"
    "  --save FILE    the settings file (default: "
    "$XDG_DATA_HOME/fieldstrike/settings.json)\n"
    "  --seed N       the random seed, 0 to 4294967295 (default: chosen and printed)\n"
    "  --group G      the mission group the bot is to play, 1 to 4 (no bot yet: unused)\n"
    "  --levels N     how many levels the bot is to play, 1 to 40 (no bot yet: unused)\n"
    "  --log FILE     writes the engine's diagnostic lines to FILE\n"
    "  --record FILE  writes the run as a scenario that replays it\n"
    "For now it runs the game from its first scene for five seconds and says what happened:\n"
    "the bot that is to play it is still being built.\n";

constexpr double kStep = platform::Engine::kDefaultStep;
constexpr int kFrames = 300; // five seconds at 1/60
constexpr std::size_t kShownLogLines = 20;

struct PlayOptions {
    fs::path scenes;
    fs::path save;
    std::optional<std::uint32_t> seed;
    std::optional<int> group;
    std::optional<int> levels;
    std::optional<fs::path> log;
    std::optional<fs::path> record;
};

// A whole number in [min, max] written plainly in decimal, or nothing.
std::optional<long long> wholeNumber(const std::string& text, long long min, long long max) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < min || n > max) return std::nullopt;
    return n;
}

// A file we are about to write: not a folder, in a folder that exists.
std::string writableFile(const std::string& option, const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return option + ": " + file.string() + " is a folder, not a file";
    fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return option + ": there is no folder " + parent.string();
    return {};
}

std::string readOptions(const std::vector<std::string>& args, const fs::path& defaultScenes, PlayOptions& o) {
    Options options;
    if (std::string e = options.parse(args, {"scenes", "save", "seed", "group", "levels", "log", "record"}); !e.empty())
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
    }
    if (const std::string* v = options.find("seed")) {
        auto n = wholeNumber(*v, 0, std::numeric_limits<std::uint32_t>::max());
        if (!n) return "--seed expects a whole number from 0 to 4294967295, found \"" + *v + "\"";
        o.seed = static_cast<std::uint32_t>(*n);
    }
    if (const std::string* v = options.find("group")) {
        auto n = wholeNumber(*v, 1, 4);
        if (!n) return "--group expects a mission group from 1 to 4, found \"" + *v + "\"";
        o.group = static_cast<int>(*n);
    }
    if (const std::string* v = options.find("levels")) {
        auto n = wholeNumber(*v, 1, 40);
        if (!n) return "--levels expects a number of levels from 1 to 40, found \"" + *v + "\"";
        o.levels = static_cast<int>(*n);
    }
    if (const std::string* v = options.find("log")) {
        if (std::string e = writableFile("--log", *v); !e.empty()) return e;
        o.log = *v;
    }
    if (const std::string* v = options.find("record")) {
        if (std::string e = writableFile("--record", *v); !e.empty()) return e;
        o.record = *v;
    }
    return {};
}

// What a replay of the run needs to start from and to check at its end.
struct RunRecord {
    std::string scenes; // "default", or the build list relative to the record's folder
    std::uint32_t seed = 0;
    nlohmann::json store = nlohmann::json::object(); // the save as the run found it
    int frames = 0;
    std::vector<int> adArrivals; // frames at whose end a rewarded ad became available
    std::string lastScene;
    bool quit = false;
};

// The build list as the record names it: the bundled one by "default", another one relative to
// the record's folder when they lie below it, so the pair can move together.
std::string scenesFor(const fs::path& scenes, const fs::path& defaultScenes, const fs::path& recordFile) {
    std::error_code ec;
    if (fs::equivalent(scenes, defaultScenes, ec)) return "default";
    const fs::path list = fs::absolute(scenes / "build.json", ec);
    if (ec) return (scenes / "build.json").string();
    const fs::path folder = fs::absolute(recordFile, ec).parent_path();
    fs::path relative = ec ? fs::path() : list.lexically_relative(folder);
    // Scenes outside the record's folder are named in full.
    if (relative.empty() || *relative.begin() == "..") return list.string();
    return relative.string();
}

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.10000000149011612.
double shortestDecimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double d = value;
    std::from_chars(text, end, d);
    return d;
}

nlohmann::json storeOf(const platform::SettingsStore& store) {
    nlohmann::json values = nlohmann::json::object();
    // A scenario's store has no empty key; the game never writes one.
    for (const auto& [key, value] : store.ints())
        if (!key.empty()) values[key] = {{"int", value}};
    for (const auto& [key, value] : store.floats())
        if (!key.empty()) values[key] = {{"float", shortestDecimal(value)}};
    return values;
}

// The run as a scenario: the same scenes, save, seed, frames and ad arrivals (which a scenario
// makes by hand) replay it, and it checks that the replay ends where the run did.
std::string writeRecord(const fs::path& file, const RunRecord& run) {
    nlohmann::json steps = nlohmann::json::array({{{"load", 0}}});
    int done = 0;
    for (int at : run.adArrivals) {
        if (at > done) steps.push_back({{"frames", at - done}});
        steps.push_back({{"ads", {{"rewarded", true}}}});
        done = at;
    }
    if (run.frames > done) steps.push_back({{"frames", run.frames - done}});
    steps.push_back({{"expect", {{"scene", run.lastScene}}}});
    if (run.quit) steps.push_back({{"expect", {{"quit", true}}}});
    nlohmann::json doc = {
        {"name", "recorded play, seed " + std::to_string(run.seed)},
        {"scenes", run.scenes},
        {"seed", run.seed},
        {"store", run.store},
        {"steps", steps},
    };
    std::ofstream f(file, std::ios::out | std::ios::trunc);
    f << doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    f.close();
    if (!f) return "--record: cannot write " + file.string();
    return {};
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

    platform::Engine engine;
    if (o.log && !engine.log().openFile(o.log->string())) {
        err << "fieldstrike play: --log: cannot write " << o.log->string() << "\n";
        return 2;
    }
    platform::SettingsStore store(o.save);
    if (std::string note = store.load(); !note.empty()) out << "save: " << note << "\n";
    out << "save file: " << o.save.string() << "\n";
    RunRecord record;
    record.store = storeOf(store);
    engine.setStore(std::move(store));

    std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    out << "seed " << seed << (o.seed ? "" : " (chosen; --seed " + std::to_string(seed) + " repeats this run)") << "\n";
    engine.random().seed(seed);
    engine.scenes().setBuildList(list);
    if (o.group || o.levels)
        out << "the bot will play " << (o.levels ? std::to_string(*o.levels) : std::string("every")) << " level(s)"
            << (o.group ? " of mission group " + std::to_string(*o.group) : std::string()) << " once it exists\n";

    if (std::string e = engine.loadSceneNow(0); !e.empty()) {
        err << "fieldstrike play: the first scene did not load:\n" << e << "\n";
        return 1;
    }
    out << "frame 0: scene 0 \"" << engine.scene().name() << "\" loaded\n";
    int serial = engine.scenes().sceneSerial();
    int frames = 0;
    int loads = 1;
    const platform::AdNetwork& ads = engine.service<platform::AdNetwork>();
    while (frames < kFrames && !engine.hasQuit()) {
        const bool adWasReady = ads.isRewardedAvailable();
        engine.step(kStep);
        ++frames;
        if (!adWasReady && ads.isRewardedAvailable()) record.adArrivals.push_back(frames);
        if (engine.scenes().sceneSerial() != serial) {
            serial = engine.scenes().sceneSerial();
            ++loads;
            out << "frame " << frames << ": scene " << engine.scene().buildIndex() << " \"" << engine.scene().name()
                << "\" loaded\n";
        }
    }
    if (engine.hasQuit()) out << "frame " << frames << ": the game quit\n";
    const bool quit = engine.hasQuit();
    engine.shutdown();
    // The engine logs a failed save; the player must hear of it even when the log is long.
    if (engine.store().dirty())
        if (std::string e = engine.store().flush(); !e.empty()) err << "fieldstrike play: save: " << e << "\n";

    const auto& lines = engine.log().lines();
    for (std::size_t i = 0; i < lines.size() && i < kShownLogLines; ++i) out << "  log: " << lines[i] << "\n";
    if (lines.size() > kShownLogLines)
        out << "  log: ... " << lines.size() - kShownLogLines << " more lines"
            << (o.log ? " in " + o.log->string() : std::string(" (--log FILE keeps them all)")) << "\n";

    if (o.record) {
        record.scenes = scenesFor(o.scenes, defaultScenes, *o.record);
        record.seed = seed;
        record.frames = frames;
        record.lastScene = engine.scene().name();
        record.quit = quit;
        if (std::string e = writeRecord(*o.record, record); !e.empty()) {
            err << "fieldstrike play: " << e << "\n";
            return 1;
        }
        out << "recorded the run as a scenario in " << o.record->string() << "\n";
    }
    out << "ran " << frames << " frames (" << static_cast<double>(frames) * kStep << " s), " << loads
        << " scene load(s), " << lines.size() << " diagnostic line(s)\n"
        << "The game is still being built: the bot that plays it is not here yet, so this run only\n"
        << "started the game at its first scene and let it run on its own.\n";
    return 0;
}
