#include "platform/physics/SpatialGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// The flat table is used while it has no more cells than this many per placed item (and a floor).
constexpr std::int64_t kCellsPerItem = 16;
constexpr std::int64_t kMinFlatCells = 256;
} // namespace

void SpatialGrid::clear() {
    placed_.clear();
    big_.clear();
    itemCount_ = 0;
    // A maximum below the minimum marks an empty range. The stamps are left alone, since they go
    // on counting across rebuilds.
    minX_ = minZ_ = 0;
    maxX_ = maxZ_ = -1;
}

void SpatialGrid::add(int item, const Aabb& box, std::uintptr_t group, std::uint32_t extra) {
    itemCount_ = std::max(itemCount_, item + 1);
    const int x0 = cellOf(box.min.x - padding_), x1 = cellOf(box.max.x + padding_);
    const int z0 = cellOf(box.min.z - padding_), z1 = cellOf(box.max.z + padding_);
    const bool spread = x0 != x1 || z0 != z1;
    const Entry entry{item, box.min.x, box.max.x, box.min.z, box.max.z, extra, spread, group};
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerItem) {
        big_.push_back(entry);
        return;
    }
    if (placed_.empty()) {
        minX_ = x0, maxX_ = x1, minZ_ = z0, maxZ_ = z1;
    } else {
        minX_ = std::min(minX_, x0), maxX_ = std::max(maxX_, x1);
        minZ_ = std::min(minZ_, z0), maxZ_ = std::max(maxZ_, z1);
    }
    placed_.push_back({entry, x0, x1, z0, z1});
}

std::size_t SpatialGrid::slotOf(std::int64_t key) const {
    // Fibonacci hashing spreads neighbouring cells over the table.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
}

void SpatialGrid::build() {
    // New stamps start at 0, a value no search uses, because beginQuery raises the stamp first and
    // skips 0.
    if (seen_.size() < static_cast<std::size_t>(itemCount_)) seen_.resize(static_cast<std::size_t>(itemCount_), 0u);
    std::size_t entries = 0;
    for (const Placed& p : placed_)
        entries += static_cast<std::size_t>(p.x1 - p.x0 + 1) * static_cast<std::size_t>(p.z1 - p.z0 + 1);
    items_.resize(entries);
    // With items_ empty, beginQuery stops a search before it reads the old tables.
    if (placed_.empty()) return;
    const std::int64_t cells =
        (static_cast<std::int64_t>(maxX_) - minX_ + 1) * (static_cast<std::int64_t>(maxZ_) - minZ_ + 1);
    // 10 items may spread over 1024 cells, 100 items over 1600; beyond that the hash takes over.
    flat_ = cells <= std::max(kMinFlatCells, static_cast<std::int64_t>(placed_.size()) * kCellsPerItem);
    if (flat_)
        buildFlat();
    else
        buildHashed();
}

void SpatialGrid::buildFlat() {
    // Counting sort: cell c's count goes to starts_[c + 2]; the running sums make starts_[c + 1]
    // where cell c starts; filling moves it on to where c ends, which is where c + 1 starts.
    depth_ = maxZ_ - minZ_ + 1;
    const std::size_t cells = static_cast<std::size_t>(maxX_ - minX_ + 1) * static_cast<std::size_t>(depth_);
    starts_.assign(cells + 2, 0);
    auto forCells = [&](const Placed& p, auto&& f) {
        const std::size_t first = static_cast<std::size_t>(p.x0 - minX_) * static_cast<std::size_t>(depth_) +
                                  static_cast<std::size_t>(p.z0 - minZ_);
        if (p.x0 == p.x1 && p.z0 == p.z1) { // most items sit in one cell
            f(first);
            return;
        }
        for (int x = 0; x <= p.x1 - p.x0; ++x) {
            const std::size_t row = first + static_cast<std::size_t>(x) * static_cast<std::size_t>(depth_);
            for (int z = 0; z <= p.z1 - p.z0; ++z) f(row + static_cast<std::size_t>(z));
        }
    };
    int* counts = starts_.data();
    for (const Placed& p : placed_) forCells(p, [&](std::size_t c) { ++counts[c + 2]; });
    int most = 0;
    for (std::size_t c = 2; c < cells + 2; ++c) {
        most = std::max(most, counts[c]);
        counts[c] += counts[c - 1];
    }
    // Twice the most seen: a crowd that packs a little closer does not make room in every frame.
    if (hits_.size() < static_cast<std::size_t>(most))
        hits_.resize(std::max<std::size_t>(64, 2 * static_cast<std::size_t>(most)));
    Entry* out = items_.data();
    for (const Placed& p : placed_) forCells(p, [&](std::size_t c) { out[counts[c + 1]++] = p.entry; });
}

void SpatialGrid::buildHashed() {
    // A power of two lets mask_ wrap the probe. Occupied cells never outnumber the entries, so at
    // least half the slots stay empty and every probe ends: 100 entries get 256 slots.
    const std::size_t want = std::bit_ceil(std::max<std::size_t>(16, items_.size() * 2));
    if (slots_.size() != want) slots_.resize(want);
    mask_ = want - 1;
    std::fill(slots_.begin(), slots_.end(), Slot{kEmpty, 0, 0});
    auto slotFor = [&](std::int64_t key) -> Slot& {
        for (std::size_t s = slotOf(key);; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            // The first visit claims the slot, and later ones find it by the same probe. cellOf's
            // limits keep a real key from equalling kEmpty.
            if (slot.key == kEmpty) slot.key = key;
            if (slot.key == key) return slot;
        }
    };
    // Count per cell, then lay the cells out one after the other, then fill them.
    for (const Placed& p : placed_)
        for (int x = p.x0; x <= p.x1; ++x)
            for (int z = p.z0; z <= p.z1; ++z) ++slotFor(keyOf(x, z)).count;
    int start = 0;
    for (Slot& slot : slots_) {
        slot.start = start;
        start += slot.count;
        // Back to 0 so that count can serve as the write position below; it ends at its old value.
        slot.count = 0;
    }
    for (const Placed& p : placed_)
        for (int x = p.x0; x <= p.x1; ++x)
            for (int z = p.z0; z <= p.z1; ++z) {
                Slot& slot = slotFor(keyOf(x, z));
                items_[static_cast<std::size_t>(slot.start + slot.count++)] = p.entry;
            }
}

} // namespace platform
