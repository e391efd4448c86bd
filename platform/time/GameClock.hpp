#pragma once
// Game time and the global time scale, the game's run switch (0 stops game time).

#include <cstdint>

namespace platform {

class GameClock {
  public:
    // Two waits closer than this are the same moment (double rounding over long runs).
    static constexpr double kTolerance = 1e-9;

    // A delay written as a float (0.1f) means its decimal (0.1), not the float's binary value a hair
    // above it: widening through the shortest decimal keeps waits on the frame a designer expects.
    static double widen(float seconds);

    // Frame step 1: the real step becomes the frame's deltas at the scale in force now.
    void advance(double realStep);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double deltaTimePrecise() const { return delta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frames_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // True once game time has reached `when`.
    bool reached(double when) const { return time_ >= when - kTolerance; }

  private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frames_ = 0;
    int targetFrameRate_ = -1;
};

} // namespace platform
