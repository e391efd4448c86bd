#include "web/WebApp.hpp"

#include <algorithm>

#include <emscripten.h>

#include "platform/SceneManager.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "web/Page.hpp"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kBuildList = "/scenes/build.json";
// A tab brought back after a while must not run minutes of game time in one frame.
constexpr double kLongestStep = 0.1;

} // namespace

// The mixer runs from the start, so a sound begun before the first touch (the menu's music) is
// heard from where it has got to once the sound starts.
WebApp::WebApp() : mixer_(engine_.service<platform::AudioMixer>()) { mixer_.enable(); }

void WebApp::startAudio() {
    if (audio_.started()) return;
    if (std::string e = audio_.start(platform::AudioMixer::kRate); !e.empty())
        page::log("no sound: " + e + "; the game runs silent");
    else
        page::log("sound on");
}

std::string WebApp::init() {
    if (std::string e = view_.init(kCanvas); !e.empty()) return e;
    input_.attach(kCanvas);
    // Only starts the read; frame() polls ready() before it touches the store.
    saves_.start();
    return {};
}

bool WebApp::startGame() {
    if (std::string e = saves_.readError(); !e.empty()) page::log("save: " + e);
    platform::SettingsStore store(WebSaves::kFile);
    // A save that cannot be read is kept aside under a new name, as on the desktop.
    if (std::string note = store.load(); !note.empty()) {
        page::log("save: " + note);
        saves_.writeBack();
    } else {
        const std::size_t values = store.ints().size() + store.floats().size();
        page::log(values ? "save: " + std::to_string(values) + " values read from " + std::string(WebSaves::kFile)
                         : "save: none yet in this browser");
    }
    platform::BuildList list;
    if (std::string e = platform::readBuildList(kBuildList, list); !e.empty() || list.scenes.empty()) {
        page::log("cannot start without the game's scenes: " + (e.empty() ? std::string("no scenes listed") : e));
        return false;
    }
    const auto seed = static_cast<std::uint32_t>(emscripten_random() * 4294967295.0);
    if (page::wantsBot()) {
        // As `fieldstrike play` plans it: mission group 1 from the highest level its level
        // screen shows open.
        bot::BotPlan plan;
        plan.group = 1;
        plan.environment = static_cast<int>(seed % 4);
        const bot::SkillLevel skill = bot::skillNamed(page::botSkill()).value_or(bot::SkillLevel::Expert);
        bot_ = std::make_unique<WebBot>(plan, bot::Skill::of(skill), seed);
        page::log("the bot plays mission group 1 up to level 10 at skill " + std::string(bot::skillName(skill)) +
                  ", seed " + std::to_string(seed));
    }
    engine_.setStore(std::move(store));
    engine_.random().seed(seed);
    engine_.scenes().setBuildList(list);
    platform::StaticsRegistry::instance().resetAll();
    if (std::string e = engine_.loadSceneNow(0); !e.empty()) {
        page::log("the first scene did not load: " + e);
        return false;
    }
    writes_ = engine_.store().writes();
    return true;
}

void WebApp::frame() {
    const double now = emscripten_get_now();
    const double interval = lastNow_ > 0.0 ? now - lastNow_ : 0.0;
    lastNow_ = now;
    if (failed_) return;
    if (!started_) {
        if (!saves_.ready()) return;
        started_ = true;
        if (!startGame()) {
            failed_ = true;
            forwardLog();
            return;
        }
        page::started();
    }

    const ScreenFit fit = view_.fit(engine_.scene().screen());
    if (fit.scale != shownFit_.scale || fit.screen != shownFit_.screen) {
        shownFit_ = fit;
        page::showFit(fit.scale, fit.screen);
    }
    engine_.input().setScreen(fit.screen);
    input_.setFit(fit);
    // The bot's runs are reproducible: a fixed step, as `fieldstrike play` takes.
    double step = std::clamp(interval / 1000.0, 0.0, kLongestStep);
    if (bot_ && bot_->decide(engine_, sight_))
        step = platform::Engine::kDefaultStep;
    else
        input_.apply(engine_);
    if (step <= 0.0) step = platform::Engine::kDefaultStep;
    engine_.step(step);
    audio_.queue(mixer_.block());
    const double stepped = emscripten_get_now();

    if (engine_.scenes().sceneSerial() != serial_) {
        serial_ = engine_.scenes().sceneSerial();
        page::log("scene: " + engine_.scene().name());
        if (bot_) bot_->sceneLoaded(engine_);
    }
    forwardLog();
    keepSave();
    openLinks();
    if (engine_.hasQuit()) {
        // A page cannot close itself; it says so and stops.
        failed_ = true;
        page::quit();
        return;
    }
    sightBuilder_.build(engine_, fit.screen, sight_);
    const double drawStart = emscripten_get_now();
    view_.draw(engine_, fit, step);
    const double drawn = emscripten_get_now();

    if (interval > 0.0 && times_.add(interval, stepped - now, drawn - drawStart))
        page::showFrameTimes(times_.figures());
}

void WebApp::forwardLog() {
    const auto& lines = engine_.log().lines();
    for (; logShown_ < lines.size(); ++logShown_) page::log(lines[logShown_]);
    if (!bot_) return;
    std::string text = bot_->takeLines();
    // Splits at newlines: "a\nb\n" logs "a" and "b", with no empty line after the last newline.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        page::log(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}

void WebApp::openLinks() {
    const auto& links = engine_.app().openedLinks();
    for (; linksOpened_ < links.size(); ++linksOpened_) page::openLink(links[linksOpened_]);
}

void WebApp::keepSave() {
    // Several store writes within one frame cause a single write-back.
    const std::uint64_t writes = engine_.store().writes();
    if (writes == writes_) return;
    writes_ = writes;
    saves_.writeBack();
}

} // namespace web
