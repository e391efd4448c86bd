#include "web/FrameTimes.hpp"

#include <algorithm>

namespace web {

bool FrameTimes::add(double intervalMs, double workMs) {
    sum_ += intervalMs;
    workSum_ += workMs;
    worstNow_ = std::max(worstNow_, intervalMs);
    ++count_;
    if (sum_ < 500.0) return false;
    fps_ = 1000.0 * count_ / sum_;
    mean_ = sum_ / count_;
    worst_ = worstNow_;
    work_ = workSum_ / count_;
    sum_ = workSum_ = worstNow_ = 0.0;
    count_ = 0;
    return true;
}

} // namespace web
