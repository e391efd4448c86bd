#pragma once
// Writes down a bot's run as scenario steps (design.md, "Scenario files"): one touch step for
// each frame in which a finger lands, moves, rests or lifts, the back key's key steps, runs of
// frames with nothing new as one frames step, and the rewarded ads as they arrived.

#include <nlohmann/json.hpp>

#include "bot/Hands.hpp"

namespace botrun {

class Recorder {
  public:
    // A step run before any frame (the first scene's load).
    void step(nlohmann::json s);
    // The hands of one frame, recorded before that frame runs.
    void frame(const bot::Hands& hands);
    // After a frame: a fetched rewarded ad became available at its end.
    void adArrived();

    // Every step so far.
    const nlohmann::json& steps();

  private:
    void flushIdle();

    nlohmann::json steps_ = nlohmann::json::array();
    int idle_ = 0;
};

} // namespace botrun
