/*
 * Adds each real step to unscaled time and, multiplied by the time scale, to game time.
 */
#include "platform/time/GameClock.hpp"

#include "platform/data/Decimal.hpp"

namespace platform {

double GameClock::widen(float seconds) { return decimalValue(seconds); }

void GameClock::advance(double realStep) {
    unscaledDelta_ = realStep;
    delta_ = realStep * static_cast<double>(timeScale_);
    time_ += delta_;
    unscaledTime_ += realStep;
    // Frames count even at scale 0, so next-frame waits still end while game time stands still.
    ++frames_;
}

} // namespace platform
