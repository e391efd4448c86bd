#pragma once
// What `fieldstrike play` prints while the bot plays: a line for every scene that comes up and
// for every level played, stamped with the run's time. The same seed prints the same lines.

#include <ostream>

#include "botrun/Campaign.hpp"

class PlayTranscript : public botrun::CampaignListener {
  public:
    // `out` null: quiet, nothing printed.
    explicit PlayTranscript(std::ostream* out) : out_(out) {}

    void sceneLoaded(platform::Engine& engine, const bot::Bot& bot) override;
    void levelPlayed(platform::Engine& engine, const bot::LevelResult& result) override;

    // "level 1-3 won: 3 kills, score 250, 41.2 s of 180 s (5 shots, 3 hits)".
    static std::string describe(const bot::LevelResult& r);

  private:
    void stamp(platform::Engine& engine);
    std::ostream* out_;
    bool choiceShown_ = false;
};
