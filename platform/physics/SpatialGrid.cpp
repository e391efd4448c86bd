#include "platform/physics/SpatialGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace platform {

void SpatialGrid::clear() {
    staged_.clear();
    big_.clear();
    items_.clear();
    itemCount_ = 0;
}

int SpatialGrid::cellOf(float v) const {
    const float c = std::floor(v / cell_);
    // Far-off or broken coordinates share the edge cells instead of overflowing.
    constexpr float kLimit = 1e9f;
    if (!(c > -kLimit)) return -static_cast<int>(kLimit);
    if (!(c < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(c);
}

void SpatialGrid::add(int item, const Aabb& box, float margin) {
    itemCount_ = std::max(itemCount_, item + 1);
    const int x0 = cellOf(box.min.x - margin), x1 = cellOf(box.max.x + margin);
    const int z0 = cellOf(box.min.z - margin), z1 = cellOf(box.max.z + margin);
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerItem) {
        big_.push_back(item);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) staged_.push_back({keyOf(x, z), item});
}

std::size_t SpatialGrid::slotOf(std::int64_t key) const {
    // Fibonacci hashing spreads neighbouring cells over the table.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
}

void SpatialGrid::build() {
    if (seen_.size() < static_cast<std::size_t>(itemCount_)) seen_.resize(static_cast<std::size_t>(itemCount_), 0u);
    const std::size_t want = std::bit_ceil(std::max<std::size_t>(16, staged_.size() * 2));
    if (slots_.size() != want) slots_.resize(want);
    mask_ = want - 1;
    std::fill(slots_.begin(), slots_.end(), Slot{kEmpty, 0, 0});
    // Count per cell, then lay the cells out one after the other, then fill them.
    for (const Staged& e : staged_) {
        for (std::size_t s = slotOf(e.key);; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            if (slot.key == kEmpty) slot.key = e.key;
            if (slot.key != e.key) continue;
            ++slot.count;
            break;
        }
    }
    int start = 0;
    for (Slot& slot : slots_) {
        slot.start = start;
        start += slot.count;
        slot.count = 0;
    }
    items_.resize(staged_.size());
    for (const Staged& e : staged_) {
        for (std::size_t s = slotOf(e.key);; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            if (slot.key != e.key) continue;
            items_[static_cast<std::size_t>(slot.start + slot.count++)] = e.item;
            break;
        }
    }
}

} // namespace platform
