#pragma once
// Operations scheduled by name to run after a delay in game time ("invoke"). They run in order
// of due time, ties in scheduling order, and are dropped only with their component.

#include <cstdint>
#include <vector>

namespace platform {

class GameClock;
class LogicComponent;
struct Operation;

class DelayedCallQueue {
  public:
    DelayedCallQueue() { calls_.reserve(64); }
    void schedule(LogicComponent& target, const Operation& op, double due);
    void drop(const LogicComponent& target);
    // Drops the calls of every target for which `gone(target)` holds, in one pass.
    template <class Gone> void dropWhere(Gone&& gone) {
        std::erase_if(calls_, [&](const Call& c) { return gone(c.target); });
    }
    // Runs every call that is due and was scheduled before this run began.
    void runDue(const GameClock& clock);
    std::size_t size() const { return calls_.size(); }
    bool pending(const LogicComponent& target, const Operation& op) const;

  private:
    struct Call {
        double due;
        std::uint64_t seq;
        LogicComponent* target;
        const Operation* op;
    };
    std::vector<Call> calls_; // sorted by (due, seq)
    std::uint64_t nextSeq_ = 0;
};

} // namespace platform
