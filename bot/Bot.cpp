/*
 * Plays the game one frame at a time: decide works out which screen is drawn, arrive resets the
 * per-screen state when that changes, and a handler for the screen taps a button or gives the
 * frame to the fighter or the pilot. Button presses go through tap, which has to be called frame
 * after frame until the finger lands; decide lifts it on the next frame. The handlers share the
 * clock now_, summed from dt, and measure waits against readyAt_, reachAt_ and arrivedAt_. A
 * level's progress gathers in hud_ until endLevel copies the result into results_.
 */
#include "bot/Bot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "bot/Screen.hpp"

namespace bot {

namespace {

// Longer than any screen keeps a player waiting (the free-battle overlay takes ten seconds, a
// level's countdown at most a few minutes): past this the bot says it is stuck.
constexpr double kStuckSeconds = 20.0 * 60.0;
// How long it holds out in free play, in game seconds.
constexpr double kFreePlaySeconds = 120.0;
// How long it looks for a button it expects before it says the screen does not offer it.
constexpr double kLookFor = 5.0;

// Indexed by the plan's environment number masked to two bits, so it must keep four entries in
// this order.
const char* const kEnvironments[] = {"DESERT", "ARCTIC", "NIGHT", "SPACE"};
const char* const kWon[] = {"MISSION COMPLETE"};
const char* const kLost[] = {"MISSION FAILED", "YOU DIED", "GAME OVER"};

bool showsAny(const view::View& v, const char* const* texts, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (Screen::shows(v, texts[i])) return true;
    return false;
}
bool showsWon(const view::View& v) { return showsAny(v, kWon, std::size(kWon)); }
bool showsLost(const view::View& v) { return showsAny(v, kLost, std::size(kLost)); }

} // namespace

// A firstLevel of 0 leaves level_ open until levelScreen has read the buttons. The fighter
// scrambles the seed it is given, so it can share the number with dice_.
Bot::Bot(BotPlan plan, Skill skill, std::uint32_t seed)
    : plan_(plan), skill_(skill), dice_(seed), level_(plan.firstLevel), fighter_(skill, seed), pilot_(skill, seed + 1) {
}

std::string Bot::heading() const {
    if (plan_.mode == PlayMode::FreeBattle) return "free battle";
    if (plan_.mode == PlayMode::AirCombat) return "air combat";
    if (plan_.mode == PlayMode::FreePlay) return "free play";
    // Until a starting level is chosen this reads "1-?" for group 1.
    return std::to_string(plan_.group) + "-" + (level_ > 0 ? std::to_string(level_) : std::string("?"));
}

void Bot::giveUp(std::string why) {
    finished_ = true;
    stuck_ = true;
    // The first reason stays: a note already set is not overwritten.
    if (note_.empty()) note_ = std::move(why);
}

double Bot::reactionTime() { return dice_.reaction(skill_); }

// The order of the tests matters. Loading comes first because it can be drawn over another screen,
// and Level comes last as the answer for whatever matches nothing else.
Bot::Place Bot::recognise(const view::View& v) {
    if (Screen::shows(v, "LOADING...")) return Place::Loading;
    if (Screen::showsPart(v, "CHOOSE A LEVEL")) return Place::Levels;
    if (Screen::showsPart(v, "CHOOSE AN ENVIRONMENT") || Screen::showsButton(v, "MISSIONS") ||
        Screen::showsButton(v, "GROUP 1"))
        return Place::Mode;
    if (Screen::showsButton(v, "PLAY") && Screen::showsButton(v, "EXIT")) return Place::MainMenu;
    if (v.ui().empty() && v.things().empty()) return Place::None;
    return Place::Level;
}

// Also called by level() for the same place, when a restarted or next level comes up, because
// decide calls it only when the place changes. Clearing reachAt_ keeps a reach begun on the old
// screen from landing on this one.
void Bot::arrive(Place place) {
    screen_ = place;
    arrivedAt_ = now_;
    lookAgain();
    reachAt_ = -1.0;
    environmentChosen_ = false;
    levelPressed_ = false;
    if (place == Place::Level) beginAttempt();
}

void Bot::beginAttempt() {
    // A fresh state has remaining at -1, so the first counter read in the new attempt cannot be
    // taken for kills. attempt_ and level_ live outside it and carry over.
    hud_ = LevelState();
    hud_.result.group = plan_.mode == PlayMode::FreeBattle  ? LevelResult::kFreeBattle
                        : plan_.mode == PlayMode::FreePlay  ? LevelResult::kFreePlay
                        : plan_.mode == PlayMode::AirCombat ? LevelResult::kAirCombat
                                                            : plan_.group;
    hud_.result.level = plan_.mode == PlayMode::Missions ? level_ : 1;
    hud_.result.attempt = attempt_;
    if (plan_.mode == PlayMode::AirCombat)
        pilot_.begin();
    else
        fighter_.begin();
}

void Bot::decide(const view::View& v, double dt, Hands& out) {
    if (finished_) return;
    now_ += dt;
    // A finger that landed on a button lifts in the next frame: that is the press.
    if (finger_.down()) {
        finger_.lift(out);
        // The pause after a press gives the screen time to answer before the hand moves again.
        lookAgain();
        return;
    }
    const Place seen = recognise(v);
    // The loading overlay and blank frames between screens change nothing of where it is.
    if (seen != Place::None && seen != Place::Loading && seen != screen_) {
        // This must come before arrive, which overwrites screen_; otherwise the thumbs of the
        // fight would stay down on the next screen.
        if (screen_ == Place::Level) releaseHands(out);
        arrive(seen);
    }
    if (now_ - arrivedAt_ > kStuckSeconds) return giveUp("stuck on one screen for twenty minutes");
    switch (screen_) {
    case Place::MainMenu:
        return mainMenu(v, out);
    case Place::Mode:
        return modeScreen(v, out);
    case Place::Levels:
        return levelScreen(v, out);
    case Place::Level:
        return level(v, out);
    case Place::None:
    case Place::Loading:
        return;
    }
}

// True means the button is there, not that it was pressed: it is also returned while waiting and
// reaching. Callers look at finger_.down() to learn that the finger has landed.
bool Bot::tap(const view::View& v, const char* label, Hands& out) {
    const auto button = Screen::button(v, label);
    if (!button) {
        // If the button goes away the reach is dropped, and a later one starts afresh.
        reachAt_ = -1.0;
        return false;
    }
    if (now_ < readyAt_) return true;
    const glm::vec2 middle = button->rect.centre();
    if (reachAt_ < 0.0) {
        // Fitts' law: the reach takes longer the farther and the smaller the button.
        const float width = std::max(1.0f, std::min(button->rect.width, button->rect.height));
        const float distance = glm::length(middle - finger_.at());
        // Set once, on the first frame of a reach; the frames after it only compare the clock with
        // it.
        reachAt_ = now_ + skill_.tapTime(distance, width);
    }
    if (now_ < reachAt_) return true;
    reachAt_ = -1.0;
    // Where the finger lands scatters, though never off a button it aims at the middle of.
    const glm::vec2 scatter(static_cast<float>(dice_.normal()) * skill_.touchScatter,
                            static_cast<float>(dice_.normal()) * skill_.touchScatter);
    // For a button 100 wide and 40 high the finger lands at most 40 pixels to the side of the
    // middle and 16 above or below it.
    const glm::vec2 half(button->rect.width * 0.4f, button->rect.height * 0.4f);
    finger_.land(middle + glm::clamp(scatter, -half, half), out);
    return true;
}

void Bot::mainMenu(const view::View& v, Hands& out) {
    // The Menu press after the last level has landed, so reaching this screen ends the run.
    if (leaving_) {
        finished_ = true;
        return;
    }
    if (!tap(v, "PLAY", out) && now_ - arrivedAt_ > kLookFor) giveUp("the main menu shows no Play button");
}

void Bot::modeScreen(const view::View& v, Hands& out) {
    if (busy()) return;
    if (!environmentChosen_) {
        // The mask keeps the index within 0-3: 5 becomes 1, ARCTIC.
        const char* environment = kEnvironments[plan_.environment & 3];
        if (tap(v, environment, out)) {
            // Stays false while the finger is still reaching, so the next frame calls tap again.
            environmentChosen_ = finger_.down();
            return;
        }
        // Without such a button it goes on with the mode in the same frame.
        environmentChosen_ = true;
    }
    const auto offer = [&](const char* label, const char* missing) {
        if (!tap(v, label, out) && !Screen::shows(v, "LOADING...") && now_ - arrivedAt_ > kLookFor) giveUp(missing);
    };
    if (plan_.mode == PlayMode::AirCombat) return offer("AIR COMBAT", "the mode screen offers no air combat");
    if (plan_.mode == PlayMode::FreePlay) return offer("FREE PLAY", "the mode screen offers no free play");
    if (plan_.mode == PlayMode::FreeBattle) return offer("FREE BATTLE", "the mode screen offers no free battle");
    const std::string group = "GROUP " + std::to_string(plan_.group);
    // The group buttons are tried before Missions. A group that is drawn but that tap still
    // refuses after kLookFor seconds is reported as locked.
    if (Screen::showsButton(v, group)) {
        if (!tap(v, group.c_str(), out) && now_ - arrivedAt_ > kLookFor)
            giveUp("mission group " + std::to_string(plan_.group) + " is locked");
        return;
    }
    offer("MISSIONS", "the mode screen shows no Missions");
}

void Bot::levelScreen(const view::View& v, Hands& out) {
    // levelPressed_ prevents a second press while the level comes up; arrive clears it.
    if (levelPressed_ || busy()) return;
    if (level_ <= 0) {
        // Where to start: the highest level the screen shows open, up to the last one asked for.
        int open = 0;
        for (int n = 1; n <= 10; ++n)
            if (Screen::button(v, std::to_string(n))) open = n;
        if (open == 0) {
            if (now_ - arrivedAt_ > kLookFor)
                giveUp("the level screen of group " + std::to_string(plan_.group) + " shows no level open");
            return;
        }
        // With levels 1 to 4 open and lastLevel 3, open is 4 and play starts at level 3.
        level_ = std::min(open, plan_.lastLevel);
        choice_ = "the level screen shows level" + std::string(open > 1 ? "s 1 to " : " ") + std::to_string(open) +
                  " open; playing from level " + std::to_string(level_);
    }
    if (tap(v, std::to_string(level_).c_str(), out)) {
        levelPressed_ = finger_.down();
        return;
    }
    if (now_ - arrivedAt_ > kLookFor)
        giveUp("level " + std::to_string(level_) + " of group " + std::to_string(plan_.group) + " is locked");
}

void Bot::readHud(const view::View& v) {
    int first = 0, second = 0;
    // The HUD's counter of what is left to do drops with every kill the level counts.
    if (Screen::findText(v, [&](std::string_view t) { return Screen::counter(t, first, second); })) {
        // A drop from 12 to 10 adds two kills. A rise adds none, and the first reading only sets
        // the starting point.
        if (hud_.remaining >= 0 && first < hud_.remaining) hud_.result.kills += hud_.remaining - first;
        hud_.remaining = first;
    }
    if (const auto* clock =
            Screen::findText(v, [](std::string_view t) { return Screen::clockSeconds(t).has_value(); })) {
        const double left = *Screen::clockSeconds(clock->text);
        // Before Play the largest reading becomes the limit; after it, a limit of 180 with 150
        // left gives 30 seconds used.
        if (!hud_.started)
            hud_.result.timeLimit = std::max(hud_.result.timeLimit, left);
        else if (hud_.result.timeLimit > 0.0)
            hud_.result.timeUsed = hud_.result.timeLimit - left;
    }
    if (const auto* score = Screen::findText(v, [](std::string_view t) { return Screen::containsWords(t, "score"); }))
        hud_.result.score = Screen::lastNumber(score->text).value_or(hud_.result.score);
}

void Bot::level(const view::View& v, Hands& out) {
    if (hud_.over) {
        if (!hud_.answered) return answerResult(v, out);
        // Restart brings the level up again: the panel goes and Play shows.
        if (!showsWon(v) && !showsLost(v) && Screen::showsButton(v, "PLAY")) {
            // Resets hud_ through beginAttempt, which picks up the level_ and attempt_ that
            // answerResult changed.
            arrive(Place::Level);
        }
        return;
    }
    readHud(v);
    const bool flying = plan_.mode == PlayMode::AirCombat;
    // Counts the view's game time rather than dt, so a paused game adds nothing.
    if (hud_.started) hud_.playedFor += v.step();
    const bool heldOut = plan_.mode == PlayMode::FreePlay && hud_.playedFor >= kFreePlaySeconds;
    // Anything but a lost text counts as won, so holding out in free play does too.
    if (showsWon(v) || showsLost(v) || heldOut) return endLevel(v, !showsLost(v), out);
    // A pause or an ad break in the way, or a story it would rather skip.
    for (const char* label : {"RESUME", "CLOSE", "X", "SKIP"}) {
        if (!Screen::button(v, label)) continue;
        releaseHands(out);
        if (!busy()) tap(v, label, out);
        return;
    }
    if (!hud_.started) {
        if (Screen::button(v, "PLAY")) {
            // tap is true during the reach as well; only a finger that is down starts the level
            // and its time.
            if (!busy() && tap(v, "PLAY", out) && finger_.down()) {
                hud_.started = true;
                hud_.result.startedAt = now_;
            }
        }
        return;
    }
    // While the clock stands still (a panel on its way) there is nothing to aim at.
    if (v.step() <= 0.0f) return releaseHands(out);
    if (flying)
        pilot_.act(v, now_, out);
    else
        fighter_.act(v, now_, out);
}

void Bot::releaseHands(Hands& out) {
    fighter_.release(out);
    pilot_.release(out);
}

void Bot::endLevel(const view::View& v, bool won, Hands& out) {
    releaseHands(out);
    hud_.over = true;
    readHud(v);
    LevelResult& r = hud_.result;
    r.won = won;
    r.endedAt = now_;
    const bool flying = plan_.mode == PlayMode::AirCombat;
    r.shots = flying ? pilot_.shots() : fighter_.shots();
    r.hits = flying ? pilot_.hits() : fighter_.hits();
    // In the air battle the pilot's own count replaces the kills read from the HUD.
    if (flying) r.kills = pilot_.downs();
    if (flying || plan_.mode == PlayMode::FreePlay || r.timeLimit <= 0.0) r.timeUsed = hud_.playedFor;
    if (plan_.mode == PlayMode::FreePlay) r.timeLimit = kFreePlaySeconds;
    // Half a second of slack allows for the clock's last reading: with a limit of 180, a loss at
    // 179.6 is "time up" and one at 170 is "failed". Without a limit it is "failed".
    if (!won) r.cause = r.timeLimit > 0.0 && r.timeUsed >= r.timeLimit - 0.5 ? "time up" : "failed";
    const std::string gaveUp = flying ? std::string() : fighter_.gaveUp();
    if (!won && !gaveUp.empty()) r.cause += ", " + gaveUp;
    if (plan_.mode == PlayMode::FreePlay && won) finished_ = true;
    // Stored as a copy before any button is answered, so a lost try and its retry each leave an
    // entry.
    results_.push_back(r);
    lookAgain();
}

void Bot::answerResult(const view::View& v, Hands& out) {
    if (busy()) return;
    const bool won = hud_.result.won;
    const auto press = [&](const char* label) {
        if (!tap(v, label, out)) return false;
        // Only a landed finger answers the panel. Until then level() keeps coming back here, and
        // the changes to attempt_, level_ and leaving_ below wait for it.
        hud_.answered = finger_.down();
        return true;
    };
    if (!won && attempt_ == 1) {
        if (press("RESTART")) {
            if (hud_.answered) attempt_ = 2;
            return;
        }
    }
    if (plan_.mode == PlayMode::Missions && won && level_ < plan_.lastLevel) {
        if (press("NEXT")) {
            // The next level starts with its own first attempt, so it has a retry again.
            if (hud_.answered) ++level_, attempt_ = 1;
            return;
        }
    }
    if (!won) note_ = (hud_.result.group > 0 ? "level " : "") + hud_.result.name() + " was lost twice";
    if (press("MENU") || press("MAIN")) {
        if (hud_.answered) leaving_ = true;
        return;
    }
    // A won panel with no usable button for kLookFor seconds ends the run without giveUp, so
    // stuck_ stays false.
    if (now_ - arrivedAt_ > kStuckSeconds || (Screen::shows(v, "MISSION COMPLETE") && now_ - readyAt_ > kLookFor))
        finished_ = true;
}

} // namespace bot
