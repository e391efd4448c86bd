#include "bot/Bot.hpp"

#include <algorithm>

#include "bot/ScreenReader.hpp"
#include "platform/Engine.hpp"
#include "platform/packages/SniperScore.hpp"

namespace bot {

namespace {

using platform::Scene;
using platform::SceneObject;

// A player's hand: a moment to see the screen before the first press, and between presses.
constexpr double kReaction = 0.25;
// Longer than any screen keeps a player waiting (the free-battle overlay takes ten seconds, a
// level's countdown at most a few minutes): past this the bot says it is stuck.
constexpr double kStuckSeconds = 20.0 * 60.0;
// How long it holds out in free play, in game seconds.
constexpr double kFreePlaySeconds = 120.0;

const char* const kEnvironments[] = {"DESERT", "ARCTIC", "NIGHT", "SPACE"};
const char* const kGroupScreens[] = {"MissionOne", "MissionTwo", "MissionThree", "MissionFour"};

platform::Ref<SceneObject> refOf(SceneObject* o) { return o ? o->ref() : platform::Ref<SceneObject>(); }

} // namespace

std::string Bot::heading() const {
    if (plan_.mode == PlayMode::FreeBattle) return "free battle";
    if (plan_.mode == PlayMode::AirCombat) return "air combat";
    if (plan_.mode == PlayMode::FreePlay) return "free play";
    return std::to_string(plan_.group) + "-" + std::to_string(level_);
}

void Bot::giveUp(std::string why) {
    finished_ = true;
    stuck_ = true;
    if (note_.empty()) note_ = std::move(why);
}

bool Bot::press(SceneObject& button, FrameInput& out) {
    // A finger still on the screen lifts first: a press and a touch never share a frame.
    if (out.touching()) return false;
    out.press = ScreenReader::pathOf(button);
    readyAt_ = now_ + kReaction;
    return true;
}

bool Bot::pressLabel(Scene& scene, const char* label, FrameInput& out) {
    SceneObject* button = ScreenReader::findPressable(scene, label);
    if (!button) return false;
    if (ready()) press(*button, out);
    return true;
}

void Bot::arrive(platform::Engine& engine) {
    Scene& scene = engine.scene();
    serial_ = engine.scenes().sceneSerial();
    arrivedAt_ = now_;
    readyAt_ = now_ + kReaction;
    environmentChosen_ = false;
    levelPressed_ = false;
    const std::string& name = scene.name();
    if (name == "Mainmenu")
        screen_ = Screen::MainMenu;
    else if (name == "ModeSelection")
        screen_ = Screen::Mode;
    else if (name == "GamePlay" || name == "FreePlay" || name == "AirCombat")
        screen_ = Screen::Level;
    else {
        screen_ = Screen::Other;
        for (const char* g : kGroupScreens)
            if (name == g) screen_ = Screen::Levels;
    }
    if (screen_ != Screen::Level) return;
    hud_ = LevelScreen();
    hud_.play = refOf(ScreenReader::findButton(scene, "PLAY"));
    hud_.skip = refOf(ScreenReader::findButton(scene, "SKIP"));
    hud_.complete = refOf(ScreenReader::findText(scene, "MISSION COMPLETE"));
    hud_.resume = refOf(ScreenReader::findButton(scene, "RESUME"));
    hud_.close = refOf(ScreenReader::findButton(scene, "X"));
    if (!hud_.close) hud_.close = refOf(ScreenReader::findButton(scene, "CLOSE"));
    hud_.failed = refOf(ScreenReader::findText(scene, "MISSION FAILED"));
    if (!hud_.failed) hud_.failed = refOf(ScreenReader::findText(scene, "YOU DIED"));
    hud_.result.group = plan_.mode == PlayMode::FreeBattle  ? LevelResult::kFreeBattle
                        : plan_.mode == PlayMode::FreePlay  ? LevelResult::kFreePlay
                        : plan_.mode == PlayMode::AirCombat ? LevelResult::kAirCombat
                                                            : plan_.group;
    hud_.result.level = plan_.mode == PlayMode::Missions ? level_ : 1;
    hud_.result.attempt = attempt_;
    for (platform::LogicComponent* c : scene.components()) {
        const auto* t = ScreenReader::textOf(&c->object());
        if (!t || c->type().name != "UIText") continue;
        int r = 0, total = 0;
        if (!hud_.timer && ScreenReader::clockSeconds(*t)) hud_.timer = c->object().ref();
        if (!hud_.counter && ScreenReader::counter(*t, r, total)) hud_.counter = c->object().ref();
    }
    flying_ = name == "AirCombat";
    if (flying_)
        pilot_.begin(scene);
    else
        fighter_.begin(scene);
}

void Bot::decide(platform::Engine& engine, FrameInput& out) {
    if (finished_) return;
    now_ = engine.clock().unscaledTime();
    if (engine.scenes().sceneSerial() != serial_) arrive(engine);
    if (now_ - arrivedAt_ > kStuckSeconds) return giveUp("stuck on the screen \"" + engine.scene().name() + "\"");
    Scene& scene = engine.scene();
    switch (screen_) {
    case Screen::MainMenu:
        return mainMenu(scene, out);
    case Screen::Mode:
        return modeScreen(scene, out);
    case Screen::Levels:
        return levelScreen(scene, out);
    case Screen::Level:
        return level(engine, out);
    case Screen::None:
    case Screen::Other:
        return;
    }
}

void Bot::mainMenu(Scene& scene, FrameInput& out) {
    if (leaving_) {
        finished_ = true;
        return;
    }
    if (!pressLabel(scene, "PLAY", out) && now_ - arrivedAt_ > 5.0) giveUp("the main menu shows no Play button");
}

void Bot::modeScreen(Scene& scene, FrameInput& out) {
    if (!ready()) return;
    if (!environmentChosen_) {
        environmentChosen_ = true;
        if (pressLabel(scene, kEnvironments[plan_.environment & 3], out)) return;
    }
    if (plan_.mode == PlayMode::AirCombat) {
        if (!pressLabel(scene, "AIR COMBAT", out) && now_ - arrivedAt_ > 5.0)
            giveUp("the mode screen offers no air combat");
        return;
    }
    if (plan_.mode == PlayMode::FreePlay) {
        if (!pressLabel(scene, "FREE PLAY", out) && now_ - arrivedAt_ > 5.0)
            giveUp("the mode screen offers no free play");
        return;
    }
    if (plan_.mode == PlayMode::FreeBattle) {
        if (!pressLabel(scene, "FREE BATTLE", out) &&
            !ScreenReader::shown(ScreenReader::findText(scene, "LOADING...")) && now_ - arrivedAt_ > 5.0)
            giveUp("the mode screen offers no free battle");
        return;
    }
    const std::string group = "GROUP " + std::to_string(plan_.group);
    if (SceneObject* button = ScreenReader::findButton(scene, group); ScreenReader::shown(button)) {
        if (ScreenReader::pressable(button)) {
            press(*button, out);
            return;
        }
        if (now_ - arrivedAt_ > 5.0) giveUp("mission group " + std::to_string(plan_.group) + " is locked");
        return;
    }
    if (!pressLabel(scene, "MISSIONS", out) && now_ - arrivedAt_ > 5.0) giveUp("the mode screen shows no Missions");
}

void Bot::levelScreen(Scene& scene, FrameInput& out) {
    if (levelPressed_ || !ready()) return;
    // The screen unlocks its buttons on its first frames; a locked level stays locked.
    if (pressLabel(scene, std::to_string(level_).c_str(), out)) {
        levelPressed_ = !out.press.empty();
        return;
    }
    if (now_ - arrivedAt_ > 3.0)
        giveUp("level " + std::to_string(level_) + " of group " + std::to_string(plan_.group) + " is locked");
}

void Bot::readLevelHud() {
    if (const std::string* t = ScreenReader::textOf(hud_.counter.get())) {
        int remaining = 0, total = 0;
        if (ScreenReader::counter(*t, remaining, total)) {
            if (hud_.remaining >= 0 && remaining < hud_.remaining) hud_.result.kills += hud_.remaining - remaining;
            hud_.remaining = remaining;
        }
    }
}

void Bot::level(platform::Engine& engine, FrameInput& out) {
    Scene& scene = engine.scene();
    if (hud_.over) {
        if (hud_.answered) return; // on its way to the next screen
        return levelEnded(scene, hud_.result.won, out);
    }
    // Free play has no end of its own: holding out for its while is the win.
    const bool heldOut = plan_.mode == PlayMode::FreePlay && hud_.started &&
                         engine.clock().time() - hud_.startedGameTime >= kFreePlaySeconds;
    if (ScreenReader::shown(hud_.failed.get()) || ScreenReader::shown(hud_.complete.get()) || heldOut) {
        const bool won = !ScreenReader::shown(hud_.failed.get());
        releaseHands(out);
        hud_.over = true;
        LevelResult& r = hud_.result;
        r.won = won;
        r.endedAt = now_;
        // The score keeper counts the enemies that went down; without one, the counter's drops
        // (which count goal zones reached too).
        if (const auto* keeper = scene.findComponent<platform::SniperScore>()) {
            r.score = keeper->score();
            r.kills = keeper->kills();
        }
        r.shots = flying_ ? pilot_.shots() : fighter_.shots();
        r.hits = flying_ ? pilot_.hits() : fighter_.hits();
        if (const std::string* t = ScreenReader::textOf(hud_.timer.get()))
            if (auto left = ScreenReader::clockSeconds(*t)) r.timeUsed = r.timeLimit - *left;
        r.kills = std::max(r.kills, flying_ ? pilot_.downs() : fighter_.downs());
        if (flying_) {
            // No countdown up there: the time it took, and the air battle's own score keeper.
            r.timeUsed = engine.clock().time() - hud_.startedGameTime;
            r.score = ScreenReader::intField(scene, "GameManager", "Score").value_or(0);
        }
        if (plan_.mode == PlayMode::FreePlay) {
            r.timeLimit = kFreePlaySeconds;
            r.timeUsed = engine.clock().time() - hud_.startedGameTime;
        }
        if (!won) r.cause = r.timeLimit > 0.0 && r.timeUsed >= r.timeLimit ? "time up" : "failed";
        // Held out in free play: nothing more to do there.
        if (heldOut) finished_ = true;
        results_.push_back(r);
        readyAt_ = now_ + kReaction;
        return;
    }
    // A pause or an ad break in the way, or a story it would rather skip.
    for (const auto* button : {&hud_.resume, &hud_.close, &hud_.skip}) {
        if (!ScreenReader::pressable(button->get())) continue;
        releaseHands(out);
        if (ready()) press(*button->get(), out);
        return;
    }
    if (!hud_.started) {
        // The countdown shows the whole limit on the level's first frame and runs for the half
        // second before the play button shows.
        if (const std::string* t = ScreenReader::textOf(hud_.timer.get()))
            if (auto shown = ScreenReader::clockSeconds(*t))
                hud_.result.timeLimit = std::max(hud_.result.timeLimit, *shown);
        SceneObject* play = hud_.play.get();
        if (!ScreenReader::pressable(play) || !ready() || !press(*play, out)) return;
        hud_.started = true;
        hud_.result.startedAt = now_;
        hud_.startedGameTime = engine.clock().time();
        return;
    }
    readLevelHud();
    // While the clock stands still (a panel on its way) there is nothing to aim at.
    if (engine.clock().timeScale() <= 0.0f) return releaseHands(out);
    if (flying_)
        pilot_.act(engine, out);
    else
        fighter_.act(engine, out);
}

void Bot::releaseHands(FrameInput& out) {
    if (flying_)
        pilot_.release(out);
    else
        fighter_.release(out);
}

void Bot::levelEnded(Scene& scene, bool won, FrameInput& out) {
    if (!ready()) return;
    hud_.answered = true;
    if (!won && attempt_ == 1) {
        attempt_ = 2;
        if (pressLabel(scene, "RESTART", out)) return;
    }
    if (plan_.mode == PlayMode::Missions && won && level_ < plan_.lastLevel) {
        ++level_;
        attempt_ = 1;
        if (pressLabel(scene, "NEXT", out)) return;
    }
    if (!won) note_ = (hud_.result.group > 0 ? "level " : "") + hud_.result.name() + " was lost twice";
    leaving_ = true;
    if (!pressLabel(scene, "MENU", out)) finished_ = true;
}

} // namespace bot
