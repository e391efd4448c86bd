#pragma once
// Writes down a run's input as scenario steps (design.md, "Scenario files"): the axis, button
// and key changes, one press or touch step per frame that has one, runs of idle frames as one
// frames step, and the rewarded ads as they arrived.

#include <nlohmann/json.hpp>

#include "bot/FrameInput.hpp"

namespace bot {

class InputRecorder {
  public:
    // A step run before any frame (the first scene's load).
    void step(nlohmann::json s);
    // The input of one frame, recorded before that frame runs.
    void frame(const FrameInput& in);
    // After a frame: a fetched rewarded ad became available at its end.
    void adArrived();

    // Every step so far.
    const nlohmann::json& steps();

  private:
    void flushIdle();

    nlohmann::json steps_ = nlohmann::json::array();
    int idle_ = 0;
};

} // namespace bot
