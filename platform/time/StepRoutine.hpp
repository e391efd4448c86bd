#pragma once
// A resumable routine of a component (a C++20 coroutine). Each step waits for game-time seconds
// or for the next frame:
//
//   StepRoutine Fader::fade() {
//       co_await waitSeconds(0.5);
//       co_await nextFrame();
//   }
//   ... startRoutine(fade());
//
// It ends when it returns, or when its component is deactivated or destroyed.

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/time/GameClock.hpp"

// The web build's libc++ (emscripten 3.1.6) still keeps coroutines under experimental/.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif

namespace platform {

class GameClock;

struct WaitSeconds {
    double seconds;
};
struct NextFrame {};
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
// A float delay (a scene field, say) waits for its decimal value, as delayed calls do.
inline WaitSeconds waitSeconds(float seconds) { return {GameClock::widen(seconds)}; }
inline NextFrame nextFrame() { return {}; }

class StepRoutine {
  public:
    struct promise_type {
        const GameClock* clock = nullptr;
        double resumeAt = 0.0;         // game time, for a seconds wait
        std::uint64_t resumeFrame = 0; // frame count, for a next-frame wait
        bool waitingFrame = false;

        StepRoutine get_return_object() { return StepRoutine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        coro::suspend_always await_transform(WaitSeconds wait);
        coro::suspend_always await_transform(NextFrame);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    StepRoutine() = default;
    explicit StepRoutine(Handle h) : handle_(h) {}
    StepRoutine(StepRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    StepRoutine& operator=(StepRoutine&& other) noexcept;
    StepRoutine(const StepRoutine&) = delete;
    StepRoutine& operator=(const StepRoutine&) = delete;
    ~StepRoutine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // True when its wait is over at this clock reading.
    bool ready(const GameClock& clock) const;
    // Runs it to its next wait. The clock is the one its waits are measured on.
    void resume(const GameClock& clock);

  private:
    Handle handle_;
};

} // namespace platform
