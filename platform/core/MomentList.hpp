#pragma once
// The components that take part in one moment of the frame (tick, late tick, GUI), in creation
// order. The scene adds and removes them as they begin, are enabled, disabled and destroyed, so
// a frame walks only what takes part.
//
// While a walk is under way: what is removed is not visited; what is added ahead of the walk's
// position (created later than the one being visited) is visited in this walk, what is added
// behind it waits for the next. That is what walking a copy of the scene's components and testing
// each at its turn would do.

#include <cstdint>
#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class MomentList {
  public:
    MomentList() {
        components_.reserve(256);
        orders_.reserve(256);
    }

    void add(LogicComponent& c);
    void remove(const LogicComponent& c);
    std::size_t size() const { return components_.size() - holes_; }

    template <class Visit> void walk(Visit&& visit);

  private:
    static constexpr std::size_t kAhead = 8; // components asked for ahead of the one visited
    std::size_t find(std::uint64_t order) const;
    void compact();

    // Side by side, sorted by creation order; a removed component leaves a null in place until
    // the list is compacted (never during a walk).
    std::vector<LogicComponent*> components_;
    std::vector<std::uint64_t> orders_;
    std::size_t holes_ = 0;
    bool walking_ = false;
    bool inserted_ = false; // during a walk: entries moved, the walk finds its place again
};

template <class Visit> void MomentList::walk(Visit&& visit) {
    if (walking_) return; // a moment does not run inside itself
    walking_ = true;
    // The range is re-read only after an insertion (a removal leaves a hole in place), so the
    // common frame is a plain loop over the pointers.
    LogicComponent* const* at = components_.data();
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A crowd's components lie all over memory: ask for the next ones while this one runs.
        if (i + kAhead < count)
            if (const auto* ahead = reinterpret_cast<const char*>(at[i + kAhead])) { // not a hole
                // A component's own fields begin past the base's, on its second line as often as not.
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        // Half way there, its line has come: the object it sits on, which most ticks read first.
        if (i + kAhead / 2 < count)
            if (const LogicComponent* near = at[i + kAhead / 2]) __builtin_prefetch(near->objectData());
        LogicComponent* c = at[i];
        if (!c) continue;
        visit(*c);
        if (inserted_) {
            inserted_ = false;
            at = components_.data();
            count = components_.size();
            i = find(c->creationOrder()); // it is still there: nothing is freed during a frame
        }
    }
    walking_ = false;
    if (holes_) compact();
}

} // namespace platform
