#pragma once
// One of the bot's fingers: where it is, whether it is on the screen, and the touches it makes
// as it lands, slides, rests and lifts. It reports only what changed, except a rest it is told
// to show (a finger held still on the shoot zone fires again each frame).

#include <glm/vec2.hpp>

#include "bot/Hands.hpp"

namespace bot {

class Thumb {
  public:
    explicit Thumb(int id, glm::vec2 restsAt = glm::vec2(0.0f)) : id_(id), at_(restsAt) {}

    bool down() const { return down_; }
    // Where it is, or where it last was: a movement to the next target starts from here.
    glm::vec2 at() const { return at_; }

    void land(glm::vec2 p, Hands& out) {
        if (down_) lift(out);
        down_ = true;
        at_ = p;
        out.fingers.push_back({id_, p, FingerPhase::Began});
    }
    void slide(glm::vec2 p, Hands& out) {
        if (!down_ || p == at_) return;
        at_ = p;
        out.fingers.push_back({id_, p, FingerPhase::Moved});
    }
    void rest(Hands& out) {
        if (down_) out.fingers.push_back({id_, at_, FingerPhase::Stationary});
    }
    void lift(Hands& out) {
        if (!down_) return;
        down_ = false;
        out.fingers.push_back({id_, at_, FingerPhase::Ended});
    }

  private:
    int id_;
    glm::vec2 at_;
    bool down_ = false;
};

} // namespace bot
