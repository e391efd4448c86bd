#pragma once
// Hands the bot's hands to the engine, the way the scenario runner hands a scenario's steps to
// it, so that a recorded run replays to the same frames: its fingers as touches (each with its
// movement since its last report) and the back key as "Escape".

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "bot/Hands.hpp"
#include "platform/services/Input.hpp"

namespace platform {
class Engine;
}

namespace botrun {

class Driver {
  public:
    // The key a phone's back button is.
    static constexpr const char* kBackKey = "Escape";

    // Stages `hands` for the next frame.
    void apply(platform::Engine& engine, const bot::Hands& hands);

  private:
    std::vector<std::pair<int, glm::vec2>> fingers_; // where each finger on the screen last was
    std::vector<platform::Touch> touches_;
};

} // namespace botrun
