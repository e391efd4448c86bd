// The grid must never lose an item a plain walk would find: every query of boxes and rays is
// checked against the walk (a box query finds exactly the items whose boxes overlap it, and
// leaves out exactly the group it is asked to), over a crowd packed close (the flat table) and one strewn far apart
// (the hashed cells), with a terrain-sized item beside them. The walk over close pairs finds
// exactly the pairs a check of every pair finds.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/SpatialGrid.hpp"

using namespace platform;

namespace {

// Height is left out, and boxes that merely touch count as overlapping. This is the exact rule in
// x and z that the grid is held to.
bool overlapsXZ(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// An item's number is its index in boxes, so a visited number leads straight back to its box. The
// ground is the last one.
struct Crowd {
    std::vector<Aabb> boxes;
    SpatialGrid grid;

    // The count has to be a multiple of four for the ground to belong to no group: its index
    // equals the count, and 400 % 4 and 100 % 4 are both 0. The boxes are kept without the
    // padding, which goes to the grid alone.
    Crowd(float spread, int count, unsigned seed, float padding = 0.0f) : grid(8.0f, padding) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> at(-spread, spread), size(0.1f, 3.0f);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 c{at(rng), at(rng) * 0.01f, at(rng)};
            const glm::vec3 h{size(rng), size(rng), size(rng)};
            boxes.push_back({c - h, c + h});
        }
        boxes.push_back({{-5000, -1, -5000}, {5000, 0, 5000}}); // the ground
        for (std::size_t i = 0; i < boxes.size(); ++i) grid.add(static_cast<int>(i), boxes[i], groupOf(i));
        grid.build();
    }
    // Every fourth item belongs to no group, the others to one of three; the ground to none.
    static std::uintptr_t groupOf(std::size_t i) { return i % 4; }

    std::set<int> near(const Aabb& box) {
        std::set<int> found;
        // A set would swallow a repeated visit silently, so the failed insert is what reports it.
        grid.query(box, [&](int i) { EXPECT_TRUE(found.insert(i).second) << "item " << i << " visited twice"; });
        return found;
    }
    std::set<int> nearApart(const Aabb& box, std::uintptr_t group) {
        std::set<int> found;
        grid.queryApart(box, group,
                        [&](int i) { EXPECT_TRUE(found.insert(i).second) << "item " << i << " visited twice"; });
        return found;
    }
    std::set<int> along(const glm::vec3& o, const glm::vec3& d, float length, float margin) {
        std::set<int> found;
        grid.queryRay(o, d, length, margin,
                      [&](int i) { EXPECT_TRUE(found.insert(i).second) << "item " << i << " visited twice"; });
        return found;
    }
};

class SpatialGridQueries : public ::testing::TestWithParam<float> {};

TEST_P(SpatialGridQueries, FindEverythingAWalkFinds) {
    Crowd crowd(GetParam(), 400, 7);
    std::mt19937 rng(11);
    const float spread = GetParam();
    // Query centres range a fifth beyond the crowd, up to 72 either way for a spread of 60, so the
    // edge of the grid and the space past it are tried too.
    std::uniform_real_distribution<float> at(-spread * 1.2f, spread * 1.2f), size(0.0f, 6.0f), unit(-1.0f, 1.0f);
    for (int q = 0; q < 300; ++q) {
        const glm::vec3 c{at(rng), 0.0f, at(rng)};
        const glm::vec3 h{size(rng), 1.0f, size(rng)};
        const Aabb box{c - h, c + h};
        const std::set<int> found = crowd.near(box);
        // The group runs through 1, 2 and 3 and is never 0, the number of the items without a
        // group, so those must stay in the answer wherever they overlap.
        const std::uintptr_t group = 1 + static_cast<std::uintptr_t>(q % 3);
        const std::set<int> apart = crowd.nearApart(box, group);
        for (std::size_t i = 0; i < crowd.boxes.size(); ++i) {
            const bool overlaps = overlapsXZ(crowd.boxes[i], box);
            // Comparing for equality catches an item the grid adds wrongly as well as one it
            // misses.
            EXPECT_EQ(found.count(static_cast<int>(i)) == 1, overlaps) << "box query " << q << ", item " << i;
            EXPECT_EQ(apart.count(static_cast<int>(i)) == 1, overlaps && Crowd::groupOf(i) != group)
                << "box query " << q << " apart from group " << group << ", item " << i;
        }
    }
    const float margin = 2.0f;
    for (int q = 0; q < 300; ++q) {
        const glm::vec3 o{at(rng), at(rng) * 0.01f, at(rng)};
        glm::vec3 d{unit(rng), unit(rng) * 0.2f, unit(rng)};
        if (q % 7 == 0) d = {0.0f, -1.0f, 0.0f};  // straight down
        if (q % 7 == 1) d = {1e-10f, 0.0f, 1.0f}; // along z alone
        // With a unit direction the length is a distance in the world, and the grid and rayEntry
        // are given the same ray.
        d /= std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Every fifth ray has no end. The others reach at most 0.6 of the spread: 36 for the
        // packed crowd, 30000 for the strewn one.
        const float length = q % 5 == 0 ? std::numeric_limits<float>::infinity() : size(rng) * spread * 0.1f;
        const std::set<int> found = crowd.along(o, d, length, margin);
        for (std::size_t i = 0; i < crowd.boxes.size(); ++i)
            if (crowd.boxes[i].grown(margin).rayEntry(o, d, length)) {
                // Rays are checked one way: the grid may offer items the ray does not enter, but
                // it may not miss one that it does.
                EXPECT_TRUE(found.count(static_cast<int>(i))) << "ray " << q << " misses item " << i;
            }
    }
}

// A packed crowd lays its cells out flat; a strewn one hashes them.
INSTANTIATE_TEST_SUITE_P(Spreads, SpatialGridQueries, ::testing::Values(60.0f, 50000.0f));

TEST(SpatialGrid, NearPairsAreThePairsWhosePaddedBoxesOverlap) {
    const float padding = 0.8f;
    Crowd crowd(60.0f, 400, 5, padding);
    const std::size_t ground = crowd.boxes.size() - 1;
    std::set<std::pair<int, int>> found;
    const bool listed = crowd.grid.nearPairs([&](const SpatialGrid::Entry& a, const SpatialGrid::Entry& b) {
        // Ordering the two numbers makes 7-3 and 3-7 the same key, so a pair reported in both
        // orders fails the insert.
        const auto key = std::minmax(a.item, b.item);
        EXPECT_TRUE(found.insert(key).second) << "pair " << key.first << "-" << key.second << " visited twice";
    });
    ASSERT_TRUE(listed);
    std::vector<int> big;
    // The ground comes through this separate list, so the loops below stop short of it and expect
    // no pair with it.
    crowd.grid.forEachBig([&](const SpatialGrid::Entry& e) { big.push_back(e.item); });
    EXPECT_EQ(big, std::vector<int>{static_cast<int>(ground)});
    int close = 0;
    for (std::size_t i = 0; i < ground; ++i)
        for (std::size_t j = i + 1; j < ground; ++j) {
            // Two items of one group are no pair unless that group is 0: items 1 and 5 are left
            // out however close they are, while 4 and 8 count if they overlap.
            const std::uintptr_t gi = Crowd::groupOf(i), gj = Crowd::groupOf(j);
            const bool near =
                overlapsXZ(crowd.boxes[i].grown(padding), crowd.boxes[j].grown(padding)) && (gi != gj || gi == 0);
            close += near ? 1 : 0;
            EXPECT_EQ(found.count({static_cast<int>(i), static_cast<int>(j)}) == 1, near) << "items " << i << ", " << j;
        }
    // Without enough close pairs the comparison above would hold even for a grid that lists
    // nothing.
    EXPECT_GT(close, 100) << "a crowd packed close enough to tell";

    // A refusal has to come before the first visit, since a caller that then searches by itself
    // would meet those pairs twice.
    Crowd strewn(50000.0f, 100, 5, padding);
    EXPECT_FALSE(strewn.grid.nearPairs([](const SpatialGrid::Entry&, const SpatialGrid::Entry&) { FAIL(); }))
        << "too far apart for the table: the caller searches instead";
}

TEST(SpatialGrid, EmptyAndRebuilt) {
    SpatialGrid grid;
    grid.build();
    int visits = 0;
    grid.query({{-1, -1, -1}, {1, 1, 1}}, [&](int) { ++visits; });
    grid.queryRay({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), 2.0f, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
    grid.add(0, {{10, 0, 10}, {11, 1, 11}});
    grid.build();
    // Item number 0 is used again for a box elsewhere, so an entry left from the first build would
    // show up at the old place.
    grid.clear();
    grid.add(0, {{-1, 0, -1}, {1, 1, 1}});
    grid.build();
    grid.query({{10, 0, 10}, {11, 1, 11}}, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0) << "an item of the previous build is still held";
    grid.query({{0, 0, 0}, {0.5f, 1, 0.5f}}, [&](int) { ++visits; });
    EXPECT_EQ(visits, 1);
}

} // namespace
