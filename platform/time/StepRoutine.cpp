/*
 * Turns each co_await into a wake-up time or frame stored in the coroutine's promise. The owner
 * polls ready() with the clock and calls resume() once it is true, which runs the body to its next
 * wait. The routine owns its coroutine frame and destroys it.
 */
#include "platform/time/StepRoutine.hpp"

#include "platform/time/GameClock.hpp"

namespace platform {

coro::suspend_always StepRoutine::promise_type::await_transform(WaitSeconds wait) {
    waitingFrame = false;
    // Waiting 0.5 at game time 2.0 gives 2.5.
    resumeAt = clock->time() + wait.seconds;
    return {};
}

coro::suspend_always StepRoutine::promise_type::await_transform(NextFrame) {
    waitingFrame = true;
    resumeFrame = clock->frameCount() + 1;
    return {};
}

StepRoutine& StepRoutine::operator=(StepRoutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

StepRoutine::~StepRoutine() {
    if (handle_) handle_.destroy();
}

bool StepRoutine::ready(const GameClock& clock) const {
    // A finished or empty routine is never ready; this also guards the promise access below.
    if (done()) return false;
    const auto& p = handle_.promise();
    return p.waitingFrame ? clock.frameCount() >= p.resumeFrame : clock.reached(p.resumeAt);
}

void StepRoutine::resume(const GameClock& clock) {
    if (done()) return;
    // Must be set before resuming: the body's next co_await reads the clock through the promise.
    handle_.promise().clock = &clock;
    handle_.resume();
}

} // namespace platform
