#pragma once
// The page's frame-time readout: frames a second, the mean and worst time between frames, and
// the time the game's own work (step and draw) took, over each half second.

namespace web {

class FrameTimes {
  public:
    // A frame `intervalMs` after the last one, whose work took `workMs`. True when a new
    // half-second figure is ready.
    bool add(double intervalMs, double workMs);
    double framesPerSecond() const { return fps_; }
    double meanMs() const { return mean_; }
    double worstMs() const { return worst_; }
    double workMs() const { return work_; }

  private:
    double sum_ = 0.0, worstNow_ = 0.0, workSum_ = 0.0;
    int count_ = 0;
    double fps_ = 0.0, mean_ = 0.0, worst_ = 0.0, work_ = 0.0;
};

} // namespace web
