#pragma once
// The bot playing in the page (?bot=1), frame by frame as `fieldstrike play` runs it: it decides
// before each frame, its hands' input goes to the engine, and every scene that comes up and every
// level played is a transcript line for the page's log.

#include <sstream>
#include <string>

#include "bot/Bot.hpp"
#include "botrun/Campaign.hpp"
#include "fieldstrike/PlayTranscript.hpp"

namespace platform {
class Engine;
}

namespace web {

class WebBot {
  public:
    WebBot(bot::BotPlan plan, bot::Skill skill, std::uint32_t seed) : bot_(plan, skill, seed) {}

    // Before the frame, from the view of the last frame drawn: the bot's decision, staged. False
    // once it has nothing more to do.
    bool decide(platform::Engine& engine, const view::View& sight);
    // After the frame: hears of a new scene.
    void sceneLoaded(platform::Engine& engine) { transcript_.sceneLoaded(engine, bot_); }
    // The transcript lines written since the last call ("" when none).
    std::string takeLines();
    const bot::Bot& bot() const { return bot_; }

  private:
    bot::Bot bot_;
    botrun::Driver driver_;
    bot::Hands hands_;
    std::size_t reported_ = 0;
    std::int64_t frames_ = 0;
    std::ostringstream lines_;
    PlayTranscript transcript_{&lines_};
    bool done_ = false;
};

} // namespace web
