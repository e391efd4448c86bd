#pragma once
// A flat grid over the ground plane (x and z) that finds the colliders near a box without looking
// at every collider of the scene. Rebuilt from scratch whenever the physics takes a fresh look;
// items are plain indices into the caller's own list. Something much bigger than a cell (a
// terrain, a long wall) is kept aside and meets every query.

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.hpp"

namespace platform {

class SpatialGrid {
  public:
    explicit SpatialGrid(float cellSize = 4.0f) : cell_(cellSize) {}

    void clear();
    // Item `item` covers `box` (grown by `margin` on the ground plane, so it is still found after
    // moving that far).
    void add(int item, const Aabb& box, float margin);
    // Call once every item is added, before querying.
    void build();

    // Visits every item whose cells touch `box`, each once, in no particular order. The visitor
    // must not add items.
    template <class Visit> void query(const Aabb& box, Visit&& visit);

  private:
    struct Staged {
        std::int64_t key;
        int item;
    };
    struct Slot {
        std::int64_t key;
        int start;
        int count;
    };
    static constexpr int kMaxCellsPerItem = 64;
    static constexpr std::int64_t kEmpty = INT64_MIN;

    int cellOf(float v) const;
    static std::int64_t keyOf(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    std::size_t slotOf(std::int64_t key) const;
    bool fresh(int item);

    float cell_;
    std::vector<Staged> staged_;
    std::vector<int> big_;
    std::vector<Slot> slots_;
    std::vector<int> items_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
    std::size_t mask_ = 0;
    int itemCount_ = 0;
};

template <class Visit> void SpatialGrid::query(const Aabb& box, Visit&& visit) {
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    for (int item : big_)
        if (fresh(item)) visit(item);
    if (slots_.empty()) return;
    const int x0 = cellOf(box.min.x), x1 = cellOf(box.max.x);
    const int z0 = cellOf(box.min.z), z1 = cellOf(box.max.z);
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(slots_.size())) {
        // A box wider than the whole table: every item is as near as any other.
        for (int item : items_)
            if (fresh(item)) visit(item);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const std::int64_t key = keyOf(x, z);
            for (std::size_t s = slotOf(key);; s = (s + 1) & mask_) {
                const Slot& slot = slots_[s];
                if (slot.key == kEmpty) break;
                if (slot.key != key) continue;
                for (int i = slot.start; i < slot.start + slot.count; ++i)
                    if (fresh(items_[static_cast<std::size_t>(i)])) visit(items_[static_cast<std::size_t>(i)]);
                break;
            }
        }
}

inline bool SpatialGrid::fresh(int item) {
    auto& seen = seen_[static_cast<std::size_t>(item)];
    if (seen == stamp_) return false;
    seen = stamp_;
    return true;
}

} // namespace platform
