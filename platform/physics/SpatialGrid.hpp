#pragma once
// A flat grid over the ground plane (x and z) that finds the colliders near a box or along a ray
// without looking at every collider of the scene. Rebuilt from scratch whenever the physics takes
// a fresh look; items are plain indices into the caller's own list. Something much bigger than a
// cell (a terrain, a long wall) is kept aside and meets every query. Items close together sit in
// one flat table of cells; items strewn far apart fall back to a hash of the occupied cells.
// Besides searches, the grid can list the pairs of items that stand close to each other, walking
// its cells in memory order instead of searching around every item.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Shape.hpp"

namespace platform {

class SpatialGrid {
  public:
    // Each item sits in the cells that its box grown by `padding` covers: nearPairs() then finds
    // every pair within twice the padding of each other. Searches are exact whatever the padding.
    explicit SpatialGrid(float cellSize = 8.0f, float padding = 0.0f)
        : cell_(cellSize), inverse_(1.0f / cellSize), padding_(padding) {}

    // An item as the grid holds it: its box on the ground plane, its group and its extra.
    struct Entry {
        int item;
        float minX, maxX, minZ, maxZ;
        std::uint32_t extra : 31;
        std::uint32_t spread : 1; // held by more than one cell, so a search may meet it again
        std::uintptr_t group;
        // All four sides at once: which boxes of a crowd overlap is anyone's guess, so one branch
        // on the answer costs less than a branch on each side.
        bool overlaps(const Entry& o) const {
            return (minX <= o.maxX) & (maxX >= o.minX) & (minZ <= o.maxZ) & (maxZ >= o.minZ);
        }
    };

    // Starts over: what it held is gone once build() has run.
    void clear();
    // Item `item` covers `box` on the ground plane. Items of one group (the colliders one body
    // carries, say) can be left out of a search together; 0 is no group. `extra` is the caller's
    // own (below 2^31), handed back with the item to a visitor that takes two arguments.
    void add(int item, const Aabb& box, std::uintptr_t group = 0, std::uint32_t extra = 0);
    // Call once every item is added, before querying.
    void build();

    // Visits every item whose box overlaps `box` on the ground plane (x and z, edges included),
    // each once, in no particular order: visit(item) or visit(item, extra). The visitor must not
    // add items.
    template <class Visit> void query(const Aabb& box, Visit&& visit);
    // The same, leaving out the items of `group` (not 0), without the caller looking them up.
    template <class Visit> void queryApart(const Aabb& box, std::uintptr_t group, Visit&& visit);
    // Visits every item whose cells come within `margin` (on the ground plane) of the ray from
    // `origin` along the unit `direction` for `length` (which may be infinite), each once.
    template <class Visit>
    void queryRay(const glm::vec3& origin, const glm::vec3& direction, float length, float margin, Visit&& visit);

    // Visits once each pair of items in cells whose boxes, each grown by the padding, overlap on
    // the ground plane, leaving out pairs of one group (but for 0): visit(a, b), two Entries.
    // The items kept aside (forEachBig) take no part. False, having visited nothing, when the
    // items are strewn too far for the table of cells or stand so far from the origin that the
    // padding is within rounding of their coordinates; the caller then searches instead.
    template <class Visit> bool nearPairs(Visit&& visit);
    // Every item kept aside for its size, which meets every search.
    template <class Visit> void forEachBig(Visit&& visit) const {
        for (const Entry& e : big_) visit(e);
    }

  private:
    static_assert(sizeof(Entry) <= 32, "two entries a cache line: a crowded cell is read in one go");
    struct Placed { // an item and the cells it covers, x0..x1 by z0..z1
        Entry entry;
        int x0, x1, z0, z1;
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
    void buildFlat();
    void buildHashed();
    // Not met before in this search. A search that visits each cell once meets an item that one
    // cell holds once; a ray's search, column by column, may visit all items more than once.
    bool fresh(const Entry& e, bool everyItem) { return !(e.spread || everyItem) || fresh(e.item); }
    bool fresh(int item);
    // Gives the visitor the item, and its extra if it takes one.
    template <class Visit> static void hand(Visit& visit, const Entry& e) {
        if constexpr (std::is_invocable_v<Visit&, int, std::uint32_t>)
            visit(e.item, static_cast<std::uint32_t>(e.extra));
        else
            visit(e.item);
    }
    // The items of the cells x0..x1 by z0..z1 (or of every cell) that `keep` lets through; with
    // `again`, this search may have visited these cells before.
    template <class Keep, class Visit>
    void visitCells(int x0, int x1, int z0, int z1, bool again, Keep&& keep, Visit&& visit);
    template <class Keep, class Visit> void visitAll(bool again, Keep&& keep, Visit&& visit);
    // Starts a search: a fresh stamp, and the big items that `keep` lets through. False when no
    // item sits in a cell.
    template <class Keep, class Visit> bool beginQuery(Keep& keep, Visit& visit);
    // The items under `box` that `keep` lets through (it tests their boxes itself).
    template <class Keep, class Visit> void queryBox(const Aabb& box, Keep&& keep, Visit&& visit);
    static constexpr auto kKeepAll = [](const Entry&) { return true; };

    float cell_;
    float inverse_;
    float padding_;
    std::vector<Placed> placed_;
    std::vector<Entry> big_;
    std::vector<Entry> items_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
    int itemCount_ = 0;
    // The cells any placed item covers.
    int minX_ = 0, maxX_ = -1, minZ_ = 0, maxZ_ = -1;
    bool flat_ = true;
    // Flat: cell (x, z) holds items_[starts_[i]] to items_[starts_[i + 1]], i = (x - minX_) * depth_ + (z - minZ_).
    std::vector<int> starts_;
    int depth_ = 0;
    std::vector<const Entry*> hits_; // room for the most a cell holds, for nearPairs()
    // Hashed: one slot an occupied cell.
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

template <class Keep, class Visit> void SpatialGrid::visitAll(bool again, Keep&& keep, Visit&& visit) {
    for (const Entry& e : items_)
        if (keep(e) && fresh(e, again)) hand(visit, e);
}

template <class Keep, class Visit>
void SpatialGrid::visitCells(int x0, int x1, int z0, int z1, bool again, Keep&& keep, Visit&& visit) {
    x0 = std::max(x0, minX_);
    x1 = std::min(x1, maxX_);
    z0 = std::max(z0, minZ_);
    z1 = std::min(z1, maxZ_);
    if (x0 > x1 || z0 > z1) return;
    auto visitRun = [&](int from, int to) {
        for (const Entry* e = items_.data() + from; e != items_.data() + to; ++e)
            if (keep(*e) && fresh(*e, again)) hand(visit, *e);
    };
    if (flat_) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t row = static_cast<std::size_t>(x - minX_) * static_cast<std::size_t>(depth_);
            visitRun(starts_[row + static_cast<std::size_t>(z0 - minZ_)],
                     starts_[row + static_cast<std::size_t>(z1 - minZ_) + 1]);
        }
        return;
    }
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(slots_.size())) {
        // A box wider than the whole table: every item is as near as any other.
        visitAll(again, keep, visit);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const std::int64_t key = keyOf(x, z);
            for (std::size_t s = slotOf(key);; s = (s + 1) & mask_) {
                const Slot& slot = slots_[s];
                if (slot.key == kEmpty) break;
                if (slot.key != key) continue;
                visitRun(slot.start, slot.start + slot.count);
                break;
            }
        }
}

template <class Keep, class Visit> bool SpatialGrid::beginQuery(Keep& keep, Visit& visit) {
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    for (const Entry& e : big_) // each held once, in no cell
        if (keep(e)) hand(visit, e);
    return !items_.empty();
}

template <class Keep, class Visit> void SpatialGrid::queryBox(const Aabb& box, Keep&& keep, Visit&& visit) {
    if (!beginQuery(keep, visit)) return;
    visitCells(cellOf(box.min.x), cellOf(box.max.x), cellOf(box.min.z), cellOf(box.max.z), false, keep, visit);
}

template <class Visit> void SpatialGrid::query(const Aabb& box, Visit&& visit) {
    const Entry wanted{-1, box.min.x, box.max.x, box.min.z, box.max.z, 0, 0, 0};
    queryBox(
        box, [&](const Entry& e) { return e.overlaps(wanted); }, visit);
}

template <class Visit> void SpatialGrid::queryApart(const Aabb& box, std::uintptr_t group, Visit&& visit) {
    const Entry wanted{-1, box.min.x, box.max.x, box.min.z, box.max.z, 0, 0, 0};
    queryBox(
        box, [&](const Entry& e) { return (e.group != group) & e.overlaps(wanted); }, visit);
}

template <class Visit>
void SpatialGrid::queryRay(const glm::vec3& origin, const glm::vec3& direction, float length, float margin,
                           Visit&& visit) {
    auto keep = kKeepAll;
    if (!beginQuery(keep, visit)) return;
    // Column by column of cells along x: the stretch of the ray over the column (widened by the
    // margin and a little for rounding) gives the rows of cells to look at. An axis the ray
    // hardly moves along counts as not moved along at all, as Aabb::rayEntry has it.
    const float pad = margin + cell_ * 0.01f;
    const bool alongX = std::abs(direction.x) >= 1e-9f, alongZ = std::abs(direction.z) >= 1e-9f;
    auto clip = [&](float a, float b, float o, float d, float& t0, float& t1) { // t where o + d t is in [a, b]
        float s0 = (a - o) / d, s1 = (b - o) / d;
        if (s0 > s1) std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
    };
    const float loX = static_cast<float>(minX_) * cell_ - pad, hiX = static_cast<float>(maxX_ + 1) * cell_ + pad;
    const float loZ = static_cast<float>(minZ_) * cell_ - pad, hiZ = static_cast<float>(maxZ_ + 1) * cell_ + pad;
    float t0 = 0.0f, t1 = length; // the part of the ray over the occupied cells
    if (alongX)
        clip(loX, hiX, origin.x, direction.x, t0, t1);
    else if (origin.x < loX || origin.x > hiX)
        return;
    if (alongZ)
        clip(loZ, hiZ, origin.z, direction.z, t0, t1);
    else if (origin.z < loZ || origin.z > hiZ)
        return;
    if (!(t0 <= t1)) return;
    auto zRows = [&](float u0, float u1, int& r0, int& r1) {
        const float za = alongZ ? origin.z + direction.z * u0 : origin.z;
        const float zb = alongZ ? origin.z + direction.z * u1 : origin.z;
        r0 = cellOf(std::min(za, zb) - pad);
        r1 = cellOf(std::max(za, zb) + pad);
    };
    const float xa = alongX ? origin.x + direction.x * t0 : origin.x;
    const float xb = alongX ? origin.x + direction.x * t1 : origin.x;
    const int c0 = cellOf(std::min(xa, xb) - pad), c1 = cellOf(std::max(xa, xb) + pad);
    int r0 = 0, r1 = 0;
    zRows(t0, t1, r0, r1);
    if ((static_cast<std::int64_t>(c1) - c0 + 1) + (static_cast<std::int64_t>(r1) - r0 + 1) >
        static_cast<std::int64_t>(items_.size()) * 4) {
        visitAll(false, keep, visit); // a ray across a sparse world: cheaper to look at everything
        return;
    }
    for (int c = c0; c <= c1; ++c) {
        float u0 = t0, u1 = t1;
        if (alongX)
            clip(static_cast<float>(c) * cell_ - pad, static_cast<float>(c + 1) * cell_ + pad, origin.x, direction.x,
                 u0, u1);
        if (!(u0 <= u1)) continue;
        zRows(u0, u1, r0, r1);
        visitCells(c, c, r0, r1, true, keep, visit);
    }
}

template <class Visit> bool SpatialGrid::nearPairs(Visit&& visit) {
    constexpr float kFarthest = 1e5f; // coordinates whose rounding stays far below a padding
    if (items_.empty()) return true;
    if (!flat_ || static_cast<float>(std::min(minX_, minZ_)) * cell_ < -kFarthest ||
        static_cast<float>(std::max(maxX_, maxZ_) + 1) * cell_ > kFarthest)
        return false;
    const float p = padding_;
    for (int x = minX_; x <= maxX_; ++x)
        for (int z = minZ_; z <= maxZ_; ++z) {
            const std::size_t c = static_cast<std::size_t>(x - minX_) * static_cast<std::size_t>(depth_) +
                                  static_cast<std::size_t>(z - minZ_);
            const Entry* first = items_.data() + starts_[c];
            const Entry* end = items_.data() + starts_[c + 1];
            for (const Entry* a = first; a != end; ++a) {
                const float x0 = a->minX - p, x1 = a->maxX + p, z0 = a->minZ - p, z1 = a->maxZ + p;
                // Which of a crowd are close is anyone's guess: no branch on it, the close ones
                // are written down and looked at after.
                std::size_t close = 0;
                for (const Entry* b = a + 1; b != end; ++b) {
                    hits_[close] = b;
                    close += (b->minX - p <= x1) & (b->maxX + p >= x0) & (b->minZ - p <= z1) & (b->maxZ + p >= z0) &
                             ((a->group != b->group) | (a->group == 0));
                }
                for (std::size_t i = 0; i < close; ++i) {
                    const Entry* b = hits_[i];
                    // Two items held by several cells meet in each they share: only in the one
                    // where their overlap begins.
                    if (a->spread && b->spread &&
                        (cellOf(std::max(x0, b->minX - p)) != x || cellOf(std::max(z0, b->minZ - p)) != z))
                        continue;
                    visit(*a, *b);
                }
            }
        }
    return true;
}

inline int SpatialGrid::cellOf(float v) const {
    const float c = v * inverse_;
    // Far-off or broken coordinates share the edge cells instead of overflowing.
    constexpr float kLimit = 1e9f;
    if (!(c > -kLimit)) return -static_cast<int>(kLimit);
    if (!(c < kLimit)) return static_cast<int>(kLimit);
    // floor, without the library call: truncation, one less below zero.
    const int t = static_cast<int>(c);
    return static_cast<float>(t) > c ? t - 1 : t;
}

inline bool SpatialGrid::fresh(int item) {
    auto& seen = seen_[static_cast<std::size_t>(item)];
    if (seen == stamp_) return false;
    seen = stamp_;
    return true;
}

} // namespace platform
