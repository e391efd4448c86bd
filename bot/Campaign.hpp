#pragma once
// A bot's run of the game: the engine from its first scene, the bot deciding each frame, its
// input handed over and, if asked, recorded, until the bot is done or the game quits. A listener
// hears of every scene that comes up and every level played, as they happen.

#include <cstdint>
#include <string>

#include "bot/Bot.hpp"
#include "bot/InputDriver.hpp"
#include "bot/InputRecorder.hpp"

namespace platform {
class Engine;
}

namespace bot {

class CampaignListener {
  public:
    virtual ~CampaignListener() = default;
    virtual void sceneLoaded(platform::Engine& engine, const Bot& bot) = 0;
    virtual void levelPlayed(platform::Engine& engine, const LevelResult& result) = 0;
};

class Campaign {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    // `recorder` may be null: nothing is written down.
    Campaign(platform::Engine& engine, Bot& bot, InputRecorder* recorder)
        : engine_(engine), bot_(bot), recorder_(recorder) {}

    // Loads build index 0 and plays until the bot is done, the game quits or `maxSeconds` of
    // unscaled time have passed. "" or why the game could not start.
    std::string run(CampaignListener* listener, double maxSeconds = 10.0 * 3600.0);

    std::int64_t frames() const { return frames_; }
    int scenesLoaded() const { return scenesLoaded_; }
    // The bot's hands did something the engine could not take ("no button at ...").
    const std::string& inputError() const { return inputError_; }

  private:
    platform::Engine& engine_;
    Bot& bot_;
    InputRecorder* recorder_;
    InputDriver driver_;
    FrameInput input_;
    std::int64_t frames_ = 0;
    int scenesLoaded_ = 0;
    std::string inputError_;
};

} // namespace bot
