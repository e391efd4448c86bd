#pragma once
// Hands the bot's input for a frame to the engine, the way the scenario runner hands a
// scenario's steps to it, so a recorded run replays to the same frames.

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "bot/FrameInput.hpp"

namespace platform {
class Engine;
}

namespace bot {

class InputDriver {
  public:
    // Stages `in` for the next frame; fills in each finger's movement since its last frame.
    // "" or what could not be handed over (a press of a button that is not there).
    std::string apply(platform::Engine& engine, FrameInput& in);

  private:
    std::vector<std::pair<int, glm::vec2>> fingers_; // where each finger on the screen last was
};

} // namespace bot
