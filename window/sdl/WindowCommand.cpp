/*
 * Runs the game in a desktop window, from the command line to the exit code. Options are checked
 * first, then the engine, window, renderer and sound are set up, and a loop polls events, steps
 * the game in fixed slices, draws and sleeps until the next frame is due. Each step takes its
 * input from the bot until that has finished, otherwise from the person. After the loop the
 * settings and the recording are closed off and totals printed. The exit code is 0 for success, 1
 * for a failure while starting, running or saving, and 2 for bad options or a log file that cannot
 * be opened.
 */
#include "window/sdl/WindowCommand.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "bot/Bot.hpp"
#include "botrun/Campaign.hpp"
#include "fieldstrike/BotChoice.hpp"
#include "fieldstrike/Options.hpp"
#include "fieldstrike/PlayTranscript.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/WavWriter.hpp"
#include "platform/packages/SniperRig.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "view/ViewBuilder.hpp"
#include "window/InputMapper.hpp"
#include "window/LinkOpener.hpp"
#include "window/Overlay.hpp"
#include "window/SceneRenderer.hpp"
#include "window/Screenshot.hpp"
#include "window/UiPainter.hpp"
#include "window/sdl/SdlAudio.hpp"
#include "window/sdl/SdlWindow.hpp"

namespace fs = std::filesystem;

namespace {

// Printed on request to the normal output and after a bad option to the error output. The names
// and defaults here have to be kept in step with readOptions and WindowOptions.
constexpr const char* kUsage =
    "usage: fieldstrike window [--bot] [--size WxH] [--fullscreen] [--scenes DIR] [--save FILE] [--seed N]\n"
    "                          [--group G] [--levels N] [--mode MODE] [--skill SKILL] [--log FILE]\n"
    "                          [--screenshot FILE [--after SECONDS] [--scoped] [--firing]] [--audio-out FILE.wav]\n"
    "  --bot              the bot plays and you watch (as `fieldstrike play` does, in real time)\n"
    "  --size WxH         the window's size in pixels (default 1280x720)\n"
    "  --fullscreen       fills the screen\n"
    "  --scenes DIR       the folder with build.json (default: the bundled scenes)\n"
    "  --save FILE        the settings file (default: $XDG_DATA_HOME/fieldstrike/settings.json)\n"
    "  --seed N           the random seed, 0 to 4294967295 (default: chosen and printed)\n"
    "  --group G, --levels N, --mode MODE, --skill SKILL   what the bot plays, and how well,\n"
    "                     as for `fieldstrike play`\n"
    "  --log FILE         writes the engine's diagnostic lines to FILE\n"
    "  --screenshot FILE  after SECONDS of game time (default 1; the clock's, so the same run\n"
    "                     gives the same picture) saves the window as FILE (PNG) and the view\n"
    "                     of that frame (what a player sees there) as FILE.json, then closes the window\n"
    "  --scoped           the picture looks through the sniper's scope: the rig zooms in a\n"
    "                     quarter of a second before it\n"
    "  --firing           the picture shows the sniper's gun as it fires: the rig shoots three\n"
    "                     frames before it\n"
    "  --audio-out FILE   writes the sound of the run, as mixed, to FILE (WAV, 16-bit stereo,\n"
    "                     48 kHz), whether or not there is a device to hear it on\n"
    "Mouse: left button a finger, right button a second one. Keys: arrows/WASD move, space Jump,\n"
    "left ctrl Fire1, right ctrl Fire2, escape back, F1 the keys, F2 the frame time.\n";

// The length of every engine step. The loop varies how many steps it takes per picture, not how
// long they are.
constexpr double kStep = 1.0 / 60.0;
// Also caps the time the loop can owe, at 4/60 s or about 67 ms, so a long stall slows the game
// down instead of causing a burst of steps.
constexpr int kMaxSteps = 4;

// The initial values stand for options that were not given. It derives from BotChoice so that
// readBotChoice can fill in its share directly.
struct WindowOptions : BotChoice {
    fs::path scenes;
    fs::path save;
    bool bot = false;
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};
    std::optional<fs::path> log;
    std::optional<fs::path> screenshot;
    std::optional<fs::path> audioOut;
    double after = 1.0;
    bool scoped = false;
    bool firing = false;
};

// Returns "" or the message for the first problem found, in which case `o` may be half filled and
// is not to be used. Paths are only examined here; nothing is created or written.
std::string readOptions(const std::vector<std::string>& args, const fs::path& defaultScenes, WindowOptions& o) {
    Options options;
    // The first list names options that take a value, the second plain switches. A new option has
    // to be added to one of them.
    if (std::string e = options.parse(args,
                                      {"scenes", "save", "seed", "group", "levels", "mode", "skill", "log", "size",
                                       "screenshot", "after", "audio-out"},
                                      {"bot", "fullscreen", "scoped", "firing"});
        !e.empty())
        return e;
    // With this argument a file system error counts as "no" in the checks below instead of
    // throwing.
    std::error_code ec;
    // Only a folder named by the user is checked here; a default without build.json is reported
    // when runWindow reads the list.
    o.scenes = defaultScenes;
    if (const std::string* v = options.find("scenes")) {
        o.scenes = *v;
        if (!fs::is_regular_file(o.scenes / "build.json", ec)) return "--scenes: " + *v + " has no build.json";
    }
    o.save = platform::SettingsStore::defaultPath();
    if (const std::string* v = options.find("save")) {
        o.save = *v;
        if (fs::is_directory(o.save, ec)) return "--save: " + *v + " is a folder, not a file";
    }
    if (std::string e = readBotChoice(options, o); !e.empty()) return e;
    if (const std::string* v = options.find("size")) {
        const std::size_t x = v->find('x');
        // Without an x both sizes stay empty, so "1280" is refused with the same message as a
        // number out of range. "1280x720" splits at index 4.
        auto w = x == std::string::npos ? std::nullopt : wholeNumber(v->substr(0, x), 64, 16384);
        auto h = x == std::string::npos ? std::nullopt : wholeNumber(v->substr(x + 1), 64, 16384);
        if (!w || !h) return "--size expects WIDTHxHEIGHT in pixels, 64 to 16384 each, found \"" + *v + "\"";
        o.size = {static_cast<int>(*w), static_cast<int>(*h)};
    }
    if (const std::string* v = options.find("after")) {
        // strtod stops at the first character it cannot use, so `end` must have reached the
        // terminator: "2s" is refused. An empty value would pass that test and has its own, and
        // isfinite is needed because strtod accepts "inf" and "nan".
        char* end = nullptr;
        const double s = std::strtod(v->c_str(), &end);
        if (v->empty() || *end != '\0' || !std::isfinite(s) || s < 0.0 || s > 36000.0)
            return "--after expects seconds from 0 to 36000, found \"" + *v + "\"";
        o.after = s;
        if (!options.has("screenshot")) return "--after goes with --screenshot FILE";
    }
    // Checks the output paths now, so that a mistake shows before a window opens and not at the
    // end of a long run. A bare file name has no parent path and is looked for in the current
    // folder.
    for (auto [name, file] : {std::pair{"log", &o.log}, {"screenshot", &o.screenshot}, {"audio-out", &o.audioOut}}) {
        const std::string* v = options.find(name);
        if (!v) continue;
        const fs::path p(*v);
        if (fs::is_directory(p, ec)) return std::string("--") + name + ": " + *v + " is a folder, not a file";
        const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
        if (!fs::is_directory(parent, ec)) return std::string("--") + name + ": there is no folder " + parent.string();
        *file = p;
    }
    o.scoped = options.has("scoped");
    o.firing = options.has("firing");
    // Both switches are timed against the moment of the picture, so they mean nothing without one.
    if ((o.scoped || o.firing) && !options.has("screenshot"))
        return std::string("--") + (o.scoped ? "scoped" : "firing") + " goes with --screenshot FILE";
    o.bot = options.has("bot");
    o.fullscreen = options.has("fullscreen");
    return {};
}

// What the bot plays, as `play` plans it: it reads where to start off the level screen.
bot::BotPlan planFor(const WindowOptions& o, std::uint32_t seed) {
    bot::BotPlan plan;
    plan.mode = o.mode;
    // Free battle overrides the chosen group with 2.
    plan.group = o.mode == bot::PlayMode::FreeBattle ? 2 : o.group;
    // Taken from the seed, so repeating a seed repeats the environment: seed 10 gives 2.
    plan.environment = static_cast<int>(seed % 4);
    plan.lastLevel = o.levels;
    return plan;
}

// The scene's own frame-time readout, where it has one, is switched on with the window's.
void showSceneReadout(platform::Scene& scene, bool on) {
    for (platform::LogicComponent* c : scene.components()) {
        const std::string_view type = c->type().name;
        // The attached test comes before object, so a detached component is not asked for its
        // object. setActive is called only when the state really changes.
        if ((type == "FPSDisplay" || type == "fpsDisplay") && c->attached() && c->object().activeSelf() != on)
            c->object().setActive(on);
    }
}

// Whether SDL finds a display to open a window on, rather than falling back to its offscreen or
// dummy driver. When SDL cannot start at all, the window's own start says why.
bool hasDisplay() {
    // Starts the video subsystem just to learn which driver SDL picks, and stops it again before
    // returning. A failed start counts as a display, which lets the real opening report the error.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;
    const char* name = SDL_GetCurrentVideoDriver();
    // Copied before the subsystem quits, so the comparison does not depend on a string SDL owns.
    const std::string driver = name ? name : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy";
}

// A moving average in which a new sample counts for a twentieth: an average of 16 and a sample of
// 36 give 17. An average of 0 means there is none yet, so the first sample is taken whole.
double smooth(double average, double sample) { return average <= 0.0 ? sample : average * 0.95 + sample * 0.05; }

} // namespace

// The order of the local objects matters on every return, as they are destroyed in reverse: the
// renderer is declared after the window and so goes while the OpenGL context still exists, and the
// engine outlives both.
int runWindow(const std::vector<std::string>& args, const fs::path& defaultScenes, std::ostream& out,
              std::ostream& err) {
    // Looked for before parsing, so help is printed even next to options that would be refused.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    WindowOptions o;
    if (std::string e = readOptions(args, defaultScenes, o); !e.empty()) {
        err << "fieldstrike window: " << e << "\n" << kUsage;
        return 2;
    }
    platform::BuildList list;
    // An empty list is an error too, because scene 0 is loaded further down.
    if (std::string e = platform::readBuildList(o.scenes / "build.json", list); !e.empty() || list.scenes.empty()) {
        err << "fieldstrike window: cannot start without the game's scenes: "
            << (e.empty() ? (o.scenes / "build.json").string() + " lists no scenes" : e) << "\n";
        return 1;
    }

    // Without a display SDL falls back to drawing off screen: fine for a screenshot, but a window
    // that nobody can see or close would run for ever.
    if (!o.screenshot && !hasDisplay()) {
        err << "fieldstrike window: no display: set DISPLAY, or use --screenshot\n";
        return 1;
    }

    platform::Engine engine;
    if (o.log && !engine.log().openFile(o.log->string())) {
        err << "fieldstrike window: --log: cannot write " << o.log->string() << "\n";
        return 2;
    }
    platform::SettingsStore store(o.save);
    // A problem with the settings file is only reported; the run goes on.
    if (std::string note = store.load(); !note.empty()) err << "fieldstrike window: save: " << note << "\n";
    // One seed feeds both the bot and the engine's random numbers. A chosen one is printed below,
    // since the run could not be repeated without it.
    const std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    std::optional<bot::Bot> player;
    if (o.bot) player.emplace(planFor(o, seed), bot::Skill::of(o.skill), seed);
    // The local store is moved from here on; later code has to go through engine.store().
    engine.setStore(std::move(store));
    engine.random().seed(seed);
    engine.scenes().setBuildList(list);
    out << "fieldstrike window: " << (o.bot ? "watching the bot play" : "playing") << "\n";
    out << "save file: " << o.save.string() << "\n";
    out << "seed " << seed << (o.seed ? "" : " (chosen; --seed " + std::to_string(seed) + " repeats this run)") << "\n";

    window::SdlWindow win;
    if (std::string e = win.open("Fieldstrike", o.size, o.fullscreen); !e.empty()) {
        err << "fieldstrike window: " << e << "\n";
        return 1;
    }
    window::SceneRenderer renderer(window::GlslDialect::Desktop330);
    if (std::string e = renderer.init(); !e.empty()) {
        err << "fieldstrike window: " << e << "\n";
        return 1;
    }

    // Sound: the device when there is one, the file when asked for; the mixer runs for either.
    window::SdlAudio speakers;
    // A missing device does not stop the run: queue ignores blocks while no device is open.
    if (std::string e = speakers.open(platform::AudioMixer::kRate); !e.empty())
        out << "fieldstrike window: no sound device (" << e << "); the game runs silent\n";
    platform::WavWriter recording;
    if (o.audioOut)
        if (std::string e = recording.open(*o.audioOut, platform::AudioMixer::kRate, platform::AudioMixer::kChannels);
            !e.empty()) {
            // Unlike the device, the recording was asked for, so failing to open it ends the run.
            err << "fieldstrike window: --audio-out: " << e << "\n";
            return 1;
        }
    platform::AudioMixer& mixer = engine.service<platform::AudioMixer>();
    // The mixer is switched on only if its output goes somewhere.
    if (speakers.isOpen() || recording.isOpen()) mixer.enable();
    std::string recordError;

    // Done before the first scene loads, since a reset afterwards would undo what loading had set.
    platform::StaticsRegistry::instance().resetAll();
    if (std::string e = engine.loadSceneNow(0); !e.empty()) {
        err << "fieldstrike window: the first scene did not load:\n" << e << "\n";
        return 1;
    }
    PlayTranscript transcript(o.bot ? &out : nullptr);
    if (player) transcript.sceneLoaded(engine, *player);
    // The last scene serial seen. Comparing against it lets stepOnce notice a scene change
    // whatever caused it.
    int serial = engine.scenes().sceneSerial();

    window::InputMapper mapper;
    window::UiPainter painter;
    // Rate Us, Privacy and More Games open in the system's browser: the build list's links only.
    window::LinkOpener links(list, [](const std::string& url) {
        return SDL_OpenURL(url.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
    });
    // What the player sees of each frame drawn; the bot plays from the last one.
    view::ViewBuilder sightBuilder;
    // Built once per picture and written out with the screenshot. The bot decides from botView,
    // which stepOnce builds at its own rhythm.
    view::View sight;
    botrun::Driver driver;
    bot::Hands botHands;
    view::ViewBuilder botEyes;
    view::View botView;
    std::int64_t botSteps = 0;
    // How many of the bot's results have been handed to the transcript.
    std::size_t reported = 0;
    window::FrameStats stats;
    // The help starts hidden for a screenshot, so that it does not cover the picture. helpPinned
    // records that F1 opened it, which keeps the ten-second rule from closing it.
    bool showHelp = !o.screenshot, helpPinned = false, showFrameTime = true;
    // Failures from here on set this instead of returning, so that saving and the closing reports
    // still take place.
    int status = 0;
    using Clock = std::chrono::steady_clock;
    // The end of the previous frame, for the frame-time readout; nextFrame is the planned time of
    // the next one, for pacing.
    auto last = Clock::now();
    auto nextFrame = last;
    showSceneReadout(engine.scene(), showFrameTime);

    // One frame of the game with its input: the bot's while it plays, else the person's.
    const auto stepOnce = [&] {
        if (player && !player->finished()) {
            // A look every few steps, as `play` takes them (the window may step several times
            // before it draws a picture).
            if (botSteps++ % botrun::Campaign::kGlanceFrames == 0) {
                // The counter starts at 0, so the bot looks on its very first step and then once
                // every kGlanceFrames steps.
                botEyes.build(engine, engine.input().screen(), botView);
                // The time passed is the whole span until the next look, not a single step.
                botrun::Campaign::decide(engine, botView, botrun::Campaign::kGlanceFrames * kStep, *player, driver,
                                         botHands);
            }
            // Sits in the same branch as decide, so the result that finishes the bot is still
            // reported; the next step takes the other branch.
            for (; reported < player->results().size(); ++reported)
                transcript.levelPlayed(engine, player->results()[reported]);
        } else {
            mapper.stage(engine.input());
            glm::vec2 at;
            // With the pointer outside the window the GUI is told there is none, instead of
            // keeping the last position.
            engine.gui().setPointer(win.pointer(at) ? std::optional<glm::vec2>(at) : std::nullopt);
        }
        engine.step(kStep);
        // Taken once per step and not once per picture, since a picture may follow several steps
        // and each leaves its own block.
        speakers.queue(mixer.block());
        // After the first write error nothing more is written.
        if (recording.isOpen() && recordError.empty()) recordError = recording.write(mixer.block());
        links.openNew(engine.app(), engine.log());
        // The step may have loaded another scene, whose readout has to be given the window's
        // setting again.
        if (engine.scenes().sceneSerial() != serial) {
            serial = engine.scenes().sceneSerial();
            if (player) transcript.sceneLoaded(engine, *player);
            showSceneReadout(engine.scene(), showFrameTime);
        }
    };
    // Game time still owed to the wall clock, in seconds; below zero the game is ahead.
    double behind = 0.0;
    auto lastStep = Clock::now();
    const auto opened = lastStep;
    std::int64_t shown = 0;
    // Each is set once its action has succeeded, so the action is tried again on every frame until
    // then and not repeated afterwards.
    bool scopedIn = false, fired = false;
    double drawTotalMs = 0.0;

    for (bool open = true; open && !engine.hasQuit();) {
        const bool botPlays = player && !player->finished();
        // While the bot plays, events drive only the window and do not reach the mapper. Closing
        // the window ends the loop after this round, which is still stepped and drawn.
        open = win.pollEvents(botPlays ? nullptr : &mapper);
        // The keys stay up until the player starts (a click or a key), or for ten seconds of
        // watching the bot; F1 brings them back.
        const ImGuiIO& io = ImGui::GetIO();
        if (!player &&
            (ImGui::IsAnyMouseDown() || io.InputQueueCharacters.Size > 0 ||
             ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) || ImGui::IsKeyPressed(SDL_SCANCODE_SPACE) ||
             ImGui::IsKeyPressed(SDL_SCANCODE_LEFT) || ImGui::IsKeyPressed(SDL_SCANCODE_RIGHT) ||
             ImGui::IsKeyPressed(SDL_SCANCODE_UP) || ImGui::IsKeyPressed(SDL_SCANCODE_DOWN)))
            helpPinned = showHelp = false;
        if (player && !helpPinned && engine.clock().unscaledTime() > 10.0) showHelp = false;
        // Comes after the rules that hide the help, so F1 has the last word within a frame. Keys
        // are looked up by SDL's scancodes.
        if (ImGui::IsKeyPressed(SDL_SCANCODE_F1)) helpPinned = showHelp = !showHelp;
        if (ImGui::IsKeyPressed(SDL_SCANCODE_F2)) {
            showFrameTime = !showFrameTime;
            showSceneReadout(engine.scene(), showFrameTime);
        }

        const glm::vec2 screen = win.screen();
        // Set on every round before stepping, as the window's size can change while it runs.
        engine.input().setScreen(screen);
        // Game time keeps up with the wall clock: a slow frame is made up with up to four steps
        // before the next picture. A screenshot run steps once a frame, so it is repeatable.
        const auto stepTime = Clock::now();
        // If 45 ms are owed, two steps are taken (45, 28.3, then 11.7 left, less than one step).
        // The lower limit is there because one step is taken even when none is due, and keeps that
        // lead from growing past a single step.
        behind =
            std::clamp(behind + std::chrono::duration<double>(stepTime - lastStep).count(), -kStep, kMaxSteps * kStep);
        lastStep = stepTime;
        int steps = 0;
        // Steps at least once per picture; a screenshot run steps exactly once, however much time
        // is owed.
        do {
            stepOnce();
            behind -= kStep;
            ++steps;
        } while (!o.screenshot && steps < kMaxSteps && behind >= kStep && !engine.hasQuit());

        // Tried from a quarter of a second before the picture, at 0.75 for a picture at 1, until a
        // rig with an unzoomed gun is found.
        if (o.scoped && !scopedIn && engine.clock().unscaledTime() + 0.25 >= o.after)
            if (platform::SniperRig* rig = platform::SniperRig::find(engine.scene());
                rig && rig->gunHandle() && !rig->gunHandle()->zoomed()) {
                rig->toggleZoom();
                scopedIn = true;
            }
        // The half step guards against rounding in the clock. For a picture at 1 s, 56 steps give
        // 0.933 + 0.058, still too early, and 57 give 1.008, so the shot falls three steps before
        // the sixtieth.
        if (o.firing && !fired && engine.clock().unscaledTime() + 3.5 * kStep >= o.after)
            if (platform::SniperRig* rig = platform::SniperRig::find(engine.scene())) fired = rig->shoot();
        // Built after the steps, the zoom and the shot, so that it describes the same state as the
        // picture drawn next.
        sightBuilder.build(engine, screen, sight);
        const auto drawStart = Clock::now();
        renderer.draw(engine.scene(), win.framebuffer(), screen);
        win.beginUi();
        // The background list lies beneath ImGui's windows and above the scene already in the
        // framebuffer.
        painter.paint(engine.scene(), engine.gui(), screen, *ImGui::GetBackgroundDrawList(), win.fonts());
        if (showHelp) window::drawKeyHelp(player.has_value());
        if (showFrameTime) window::drawFrameTime(stats);
        win.finishUi();
        // Measured before present, so waiting for the display is not counted as drawing.
        const double drawMs = std::chrono::duration<double, std::milli>(Clock::now() - drawStart).count();
        stats.drawMs = smooth(stats.drawMs, drawMs);
        drawTotalMs += drawMs;
        ++shown;
        // The overlay is already drawn by now, so these numbers appear in the next picture.
        stats.instances = renderer.lastInstances();
        stats.drawCalls = renderer.lastDrawCalls();

        // The tiny allowance absorbs rounding in the summed steps. The picture must be read before
        // present, because the back buffer's content is not defined after a swap.
        if (o.screenshot && engine.clock().unscaledTime() + 1e-9 >= o.after) {
            const glm::ivec2 size = win.framebuffer();
            std::string e = window::writeScreenshot(*o.screenshot, size);
            // The JSON map is written only once the picture itself has been saved.
            if (e.empty())
                e = window::writeScreenMap(o.screenshot->string() + ".json", engine.scene(), sight,
                                           sightBuilder.camera(), size);
            if (!e.empty()) {
                err << "fieldstrike window: --screenshot: " << e << "\n";
                status = 1;
            } else {
                out << "screenshot of " << engine.scene().name() << " at " << engine.clock().unscaledTime()
                    << " s: " << o.screenshot->string() << "\n";
            }
            break;
        }
        win.present();

        // Sixty frames a second, whatever the display's rate; a slow frame is not made up for.
        nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
        const auto now = Clock::now();
        // The plan advances from the previous planned time, so small oversleeping does not add up.
        // When a frame is already late, the plan restarts from now.
        if (nextFrame > now)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = now;
        // This is a time and hides the picture counter of the same name until the end of the loop
        // body.
        const auto shown = Clock::now();
        stats.frameMs = smooth(stats.frameMs, std::chrono::duration<double, std::milli>(shown - last).count());
        last = shown;
    }

    // Taken before shutdown, so that closing down does not lower the reported frame rate.
    const double wall = std::chrono::duration<double>(Clock::now() - opened).count();
    // Shut down before the store is asked whether it is dirty, so anything written to it on the
    // way out is saved as well.
    engine.shutdown();
    bool saved = true;
    // With nothing changed no file is written, and the closing line still says the progress is
    // saved.
    if (engine.store().dirty())
        if (std::string e = engine.store().flush(); !e.empty()) {
            err << "fieldstrike window: save: " << e << "\n";
            status = 1;
            saved = false;
        }
    if (recording.isOpen()) {
        // Frames divided by the rate: 96000 frames at 48 kHz are 2 s.
        const double seconds = static_cast<double>(recording.framesWritten()) / platform::AudioMixer::kRate;
        if (std::string e = recording.close(); !e.empty()) {
            err << "fieldstrike window: --audio-out: " << e << "\n";
            status = 1;
        } else {
            char line[64];
            std::snprintf(line, sizeof line, "sound of %.2f s: ", seconds);
            out << line << o.audioOut->string() << "\n";
        }
    }
    // Write errors of the log are gathered during the run and reported once here.
    if (o.log && !engine.log().fileError().empty()) {
        err << "fieldstrike window: --log: cannot write " << o.log->string() << ": " << engine.log().fileError()
            << "\n";
        status = 1;
    }
    // Counts attempts, so a level played twice counts twice.
    if (player) {
        int won = 0;
        for (const auto& r : player->results()) won += r.won ? 1 : 0;
        out << "summary: " << won << " of " << player->results().size() << " level attempt(s) won\n";
        if (!player->note().empty()) out << "  stopped: " << player->note() << "\n";
    }
    char rate[160];
    // Both divisions are guarded, as the loop may end without having drawn a picture.
    std::snprintf(rate, sizeof rate, "%lld frames shown in %.1f s (%.1f a second), drawing %.2f ms a frame\n",
                  static_cast<long long>(shown), wall, wall > 0.0 ? static_cast<double>(shown) / wall : 0.0,
                  shown > 0 ? drawTotalMs / static_cast<double>(shown) : 0.0);
    out << rate;
    out << (saved ? "progress saved in " : "progress NOT saved in ") << o.save.string() << "\n";
    return status;
}
