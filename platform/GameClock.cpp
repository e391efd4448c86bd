/*
 * Advances game and real time each frame; at scale 0 game time stands still.
 */
#include "platform/GameClock.hpp"

namespace platform {

void GameClock::advance(double realStep) {
    unscaledDelta_ = realStep;
    delta_ = realStep * static_cast<double>(timeScale_);
    time_ += delta_;
    unscaledTime_ += realStep;
    ++frames_;
}

} // namespace platform
