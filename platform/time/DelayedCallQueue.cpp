/*
 * Keeps delayed operations in one vector sorted by due time. schedule() inserts, drop() removes a
 * target's calls, and runDue() takes calls off the front as the clock reaches them. Entries hold
 * plain pointers, so the target and the Operation must stay alive while queued.
 */
#include "platform/time/DelayedCallQueue.hpp"

#include <algorithm>

#include "platform/core/Operation.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

void DelayedCallQueue::schedule(LogicComponent& target, const Operation& op, double due) {
    Call call{due, nextSeq_++, &target, &op};
    // Comparing by due alone is enough: the new call has the highest seq, and upper_bound puts it
    // after equal due times.
    auto at = std::upper_bound(calls_.begin(), calls_.end(), call,
                               [](const Call& a, const Call& b) { return a.due < b.due; });
    calls_.insert(at, call);
}

void DelayedCallQueue::drop(const LogicComponent& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == &target; });
}

bool DelayedCallQueue::pending(const LogicComponent& target, const Operation& op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.target == &target && c.op == &op; });
}

void DelayedCallQueue::runDue(const GameClock& clock) {
    if (calls_.empty()) return;
    // Calls scheduled while this run is going get seq >= limit and stay queued, so an operation
    // that reschedules itself with no delay can't loop forever here.
    const std::uint64_t limit = nextSeq_;
    for (;;) {
        // The search starts over each round because the operation just run may have added or
        // dropped calls. It passes over due calls that are too new and stops at the first runnable
        // or not yet due one.
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [&](const Call& c) { return c.seq < limit || !clock.reached(c.due); });
        if (it == calls_.end() || !clock.reached(it->due)) return;
        // Copied and erased before the call, since the operation may change calls_ and invalidate
        // the iterator.
        Call call = *it;
        calls_.erase(it);
        call.op->call(*call.target, OpArg{});
    }
}

} // namespace platform
