#pragma once
// The bot: a player who sees only the screen (a view, view/View.hpp) and acts only with a phone
// player's hands (Hands.hpp), within the limits of its skill (Skill.hpp). Each frame it looks at
// the view and decides what its fingers do.
//
// The road it takes: Play on the main menu; an environment and Missions (or Free battle, Air
// combat, Free play) on the mode screen, then the group; on the level screen the highest level it
// shows unlocked (up to the last one asked for), later the next one; in the level, Play, then the
// fight (Fighter, or Pilot in the air battle); on the result panel Next, Restart for the one
// retry of a lost level, or Menu when it is done. It knows each screen by what is drawn on it.

#include <string>
#include <vector>

#include "bot/BotPlan.hpp"
#include "bot/Fighter.hpp"
#include "bot/Hands.hpp"
#include "bot/LevelResult.hpp"
#include "bot/Pilot.hpp"
#include "bot/Skill.hpp"
#include "bot/Thumb.hpp"
#include "view/View.hpp"

namespace bot {

class Bot {
  public:
    Bot(BotPlan plan, Skill skill, std::uint32_t seed);

    // One frame's decision, made on the view of the last frame before the next one runs.
    // `dt` is the real time a frame lasts.
    void decide(const view::View& view, double dt, Hands& out);

    // Done: everything planned was played, or it could not go on (see `note`).
    bool finished() const { return finished_; }
    // Why it stopped early ("level 4 of group 2 is locked"); "" when it played its plan.
    const std::string& note() const { return note_; }
    // It stopped because it could not go on (a locked level, a screen it is stuck on), not
    // because of how its levels went.
    bool stuck() const { return stuck_; }
    const std::vector<LevelResult>& results() const { return results_; }
    // The level it is on or heading for, for the transcript: "1-3", "free battle", "air combat".
    std::string heading() const;
    // What it read off the level screen when it chose where to start ("" before then).
    const std::string& choice() const { return choice_; }
    const BotPlan& plan() const { return plan_; }
    const Skill& skill() const { return skill_; }

  private:
    enum class Place { None, MainMenu, Mode, Levels, Loading, Level };

    static Place recognise(const view::View& v);
    void arrive(Place place);
    void mainMenu(const view::View& v, Hands& out);
    void modeScreen(const view::View& v, Hands& out);
    void levelScreen(const view::View& v, Hands& out);
    void level(const view::View& v, Hands& out);
    void beginAttempt();
    void readHud(const view::View& v);
    void endLevel(const view::View& v, bool won, Hands& out);
    void answerResult(const view::View& v, Hands& out);
    void releaseHands(Hands& out);

    // Taps the button with that label: reaches for it (Fitts' law), lands, lifts the next frame.
    // False when no such button can be pressed now.
    bool tap(const view::View& v, const char* label, Hands& out);
    bool busy() const { return now_ < readyAt_ || finger_.down(); }
    // A moment to take in what changed before the hand moves again.
    void lookAgain() { readyAt_ = now_ + reactionTime(); }
    double reactionTime();
    void giveUp(std::string why);

    BotPlan plan_;
    Skill skill_;
    Dice dice_;
    int level_;
    int attempt_ = 1;
    bool finished_ = false;
    bool stuck_ = false;
    bool leaving_ = false; // its last Menu press is made; it stops at the main menu
    std::string note_;
    std::string choice_;
    std::vector<LevelResult> results_;
    Fighter fighter_;
    Pilot pilot_;
    Thumb finger_{1};

    Place screen_ = Place::None;
    double now_ = 0.0;
    double arrivedAt_ = 0.0;
    double readyAt_ = 0.0;
    // The tap it is reaching for: when its finger gets there.
    double reachAt_ = -1.0;
    bool environmentChosen_ = false;
    bool levelPressed_ = false;

    // In a level: what it keeps an eye on.
    struct LevelState {
        bool started = false; // Play is pressed and the clock runs
        bool over = false;    // the result panel shows
        bool answered = false;
        double playedFor = 0.0; // game seconds since Play
        int remaining = -1;
        LevelResult result;
    } hud_;
};

} // namespace bot
