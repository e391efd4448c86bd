#pragma once
// The page's frame-time readout: frames a second, the mean and worst time from frame to frame,
// and what the game's own work took: the engine's step and the drawing, over each half second.

namespace web {

class FrameTimes {
  public:
    struct Figures {
        double framesPerSecond = 0.0, meanMs = 0.0, worstMs = 0.0, stepMs = 0.0, drawMs = 0.0;
    };

    // A frame `intervalMs` after the last one. True when a new half-second figure is ready.
    bool add(double intervalMs, double stepMs, double drawMs);
    const Figures& figures() const { return shown_; }

  private:
    double sum_ = 0.0, worst_ = 0.0, step_ = 0.0, draw_ = 0.0;
    int count_ = 0;
    Figures shown_;
};

} // namespace web
