#pragma once
// A bot's run of the game: the engine from its first scene; each frame the view of the last one
// worked out, the bot deciding on it, its hands handed to the engine and, if asked, recorded;
// until the bot is done, the game quits, the time runs out or the run is asked to stop. A
// listener hears of every scene that comes up and every level played, as they happen.

#include <csignal>
#include <cstdint>
#include <string>

#include "bot/Bot.hpp"
#include "botrun/Driver.hpp"
#include "botrun/Recorder.hpp"
#include "view/View.hpp"
#include "view/ViewBuilder.hpp"

namespace platform {
class Engine;
}

namespace botrun {

class CampaignListener {
  public:
    virtual ~CampaignListener() = default;
    virtual void sceneLoaded(platform::Engine& engine, const bot::Bot& bot) = 0;
    virtual void levelPlayed(platform::Engine& engine, const bot::LevelResult& result) = 0;
};

class Campaign {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    // The bot takes a fresh look every few frames (15 times a second, quicker than the three or
    // four fixations a second of a person's eyes) and its hands rest between looks.
    static constexpr int kGlanceFrames = 4;

    // `recorder` may be null: nothing is written down.
    Campaign(platform::Engine& engine, bot::Bot& bot, Recorder* recorder)
        : engine_(engine), bot_(bot), recorder_(recorder) {}

    // Loads build index 0 and plays until the bot is done, the game quits, `maxSeconds` of
    // unscaled time have passed, or `stop` (when given) is set: then the frame under way is
    // finished and the run ends. "" or why the game could not start.
    std::string run(CampaignListener* listener, double maxSeconds = 10.0 * 3600.0,
                    const volatile std::sig_atomic_t* stop = nullptr);

    std::int64_t frames() const { return frames_; }
    int scenesLoaded() const { return scenesLoaded_; }
    // The run was stopped from outside before the bot was done.
    bool interrupted() const { return interrupted_; }

    // One look as the run takes it, for a driver that keeps its own loop (the window, the page):
    // the bot's decision on the view of the last frame, `dt` seconds after its last look, its
    // hands staged.
    static void decide(platform::Engine& engine, const view::View& seen, double dt, bot::Bot& bot, Driver& driver,
                       bot::Hands& hands);

  private:
    platform::Engine& engine_;
    bot::Bot& bot_;
    Recorder* recorder_;
    Driver driver_;
    view::ViewBuilder eyes_;
    view::View view_;
    bot::Hands hands_;
    std::int64_t frames_ = 0;
    int scenesLoaded_ = 0;
    bool interrupted_ = false;
};

} // namespace botrun
