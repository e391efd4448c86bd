#pragma once
// The bot: a player made of inputs. Each frame it looks at the screen and decides what its hands
// do: which button to press, where its fingers are, how far it pushes the sticks. It reads the
// scene and never changes it; the driver hands its input to the engine as a player's would be.
//
// The road it takes: Play on the main menu, an environment and Missions (or Free battle) on the
// mode screen, the group, the level; in the level, Play, then the fight (Fighter, or Pilot in the
// air battle that Air combat on the mode screen leads to); on the result panel Next (on to the mode screen and the next
// level), Restart for the one retry of a lost level, or Menu when it is done.

#include <string>
#include <vector>

#include "bot/BotPlan.hpp"
#include "bot/Fighter.hpp"
#include "bot/FrameInput.hpp"
#include "bot/LevelResult.hpp"
#include "bot/Pilot.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Engine;
class Scene;
class SceneObject;
} // namespace platform

namespace bot {

class Bot {
  public:
    explicit Bot(BotPlan plan) : plan_(plan), level_(plan.firstLevel) {}

    // One frame's decision, made before the frame runs.
    void decide(platform::Engine& engine, FrameInput& out);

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
    const BotPlan& plan() const { return plan_; }
    const Fighter& fighter() const { return fighter_; }
    const Pilot& pilot() const { return pilot_; }

  private:
    enum class Screen { None, MainMenu, Mode, Levels, Level, Other };

    void arrive(platform::Engine& engine);
    void mainMenu(platform::Scene& scene, FrameInput& out);
    void modeScreen(platform::Scene& scene, FrameInput& out);
    void levelScreen(platform::Scene& scene, FrameInput& out);
    void level(platform::Engine& engine, FrameInput& out);
    void levelEnded(platform::Scene& scene, bool won, FrameInput& out);
    void readLevelHud();
    void releaseHands(FrameInput& out);

    // Presses the button labelled `label` when the bot's hand is ready; false when no such
    // button can be pressed now.
    bool pressLabel(platform::Scene& scene, const char* label, FrameInput& out);
    bool press(platform::SceneObject& button, FrameInput& out);
    bool ready() const { return now_ >= readyAt_; }
    void giveUp(std::string why);

    BotPlan plan_;
    int level_;
    int attempt_ = 1;
    bool finished_ = false;
    bool stuck_ = false;
    bool leaving_ = false; // its last Menu press is made; it stops at the main menu
    std::string note_;
    std::vector<LevelResult> results_;
    Fighter fighter_;
    Pilot pilot_;
    bool flying_ = false; // the level on screen is the air battle

    // The screen it is on, since when, and when its hand can act again (unscaled seconds).
    int serial_ = -1;
    Screen screen_ = Screen::None;
    double now_ = 0.0;
    double arrivedAt_ = 0.0;
    double readyAt_ = 0.0;
    bool environmentChosen_ = false;
    bool levelPressed_ = false;

    // In a level: the things on its screen it keeps an eye on.
    struct LevelScreen {
        platform::Ref<platform::SceneObject> play, skip, resume, close, complete, failed, timer, counter;
        bool started = false;
        bool over = false;
        bool answered = false; // its button on the result panel is pressed
        double startedGameTime = 0.0;
        int remaining = -1;
        LevelResult result;
    } hud_;
};

} // namespace bot
