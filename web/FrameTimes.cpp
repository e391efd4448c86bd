/*
 * Sums up frame times and turns them into figures once at least 500 ms have gathered.
 */
#include "web/FrameTimes.hpp"

#include <algorithm>

namespace web {

bool FrameTimes::add(double intervalMs, double stepMs, double drawMs) {
    sum_ += intervalMs;
    step_ += stepMs;
    draw_ += drawMs;
    worst_ = std::max(worst_, intervalMs);
    ++count_;
    if (sum_ < 500.0) return false;
    // Thirty frames of 17 ms make 510 ms: 1000 * 30 / 510 is about 58.8 frames a second.
    shown_ = {1000.0 * count_ / sum_, sum_ / count_, worst_, step_ / count_, draw_ / count_};
    sum_ = worst_ = step_ = draw_ = 0.0;
    count_ = 0;
    return true;
}

} // namespace web
