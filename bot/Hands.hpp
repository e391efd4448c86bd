#pragma once
// What the bot's hands do in one frame, as a phone player's would: fingers on the screen and the
// back key. A finger is reported in the frames it lands, moves, rests where it must be seen (on
// the shoot zone) and lifts; a frame that does not report a finger leaves it where it was.

#include <vector>

#include <glm/vec2.hpp>

namespace bot {

enum class FingerPhase { Began, Moved, Stationary, Ended };

struct Finger {
    int id = 0;
    glm::vec2 at{0.0f}; // screen pixels, origin bottom-left
    FingerPhase phase = FingerPhase::Began;
};

struct Hands {
    std::vector<Finger> fingers;
    // The back key ("Escape") goes down this frame, or comes up.
    bool backDown = false;
    bool backUp = false;

    bool idle() const { return fingers.empty() && !backDown && !backUp; }
    // Keeps the fingers' room, so a steady frame allocates nothing.
    void clear() {
        fingers.clear();
        backDown = backUp = false;
    }
};

} // namespace bot
