#include "platform/core/MomentList.hpp"

#include <algorithm>

namespace platform {

std::size_t MomentList::find(std::uint64_t order) const {
    return static_cast<std::size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
}

void MomentList::add(LogicComponent& c) {
    const std::uint64_t order = c.creationOrder();
    const std::size_t at = find(order);
    if (at < orders_.size() && orders_[at] == order) {
        // Removed earlier and back before the list was compacted: it keeps its place.
        if (!components_[at]) --holes_;
        components_[at] = &c;
        return;
    }
    components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(at), &c);
    orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(at), order);
    if (walking_) inserted_ = true;
}

void MomentList::remove(const LogicComponent& c) {
    const std::size_t at = find(c.creationOrder());
    if (at == orders_.size() || components_[at] != &c) return;
    // A hole, not an erase: a walk's position stays put, and many leaving at once stay linear.
    components_[at] = nullptr;
    ++holes_;
    if (!walking_ && holes_ * 2 > components_.size()) compact();
}

void MomentList::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) {
            components_[kept] = components_[i];
            orders_[kept] = orders_[i];
            ++kept;
        }
    components_.resize(kept);
    orders_.resize(kept);
    holes_ = 0;
}

} // namespace platform
