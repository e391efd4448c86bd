#include "platform/time/GameClock.hpp"

#include <charconv>

namespace platform {

double GameClock::widen(float seconds) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, seconds);
    double wide = static_cast<double>(seconds);
    if (written.ec == std::errc{}) std::from_chars(text, written.ptr, wide);
    return wide;
}

void GameClock::advance(double realStep) {
    unscaledDelta_ = realStep;
    delta_ = realStep * static_cast<double>(timeScale_);
    time_ += delta_;
    unscaledTime_ += realStep;
    ++frames_;
}

} // namespace platform
