/*
 * Keeps a grid of heights over a rectangle from (0, 0) to (width, depth) and answers height,
 * normal and ray queries on it. Point queries find their cell with cellAt() and choose one of its
 * two triangles, split along the diagonal from (i, j) to (i + 1, j + 1); heightAt() and
 * surfaceAt() must agree on that split. A caller's Patch remembers the last triangle and point,
 * and the field's unique stamp keeps it from being taken for another field's.
 */
#include "platform/physics/HeightField.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

namespace platform {

namespace {

// A repeatable value in [-1, 1] for a lattice point of one octave.
float latticeValue(int seed, int octave, int x, int z) {
    // The unsigned casts make negative coordinates and overflowing products wrap in a defined way,
    // where signed overflow would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u ^ static_cast<std::uint32_t>(octave) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(x) * 0xC2B2AE3Du;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h = (h ^ (h >> 13)) * 0x165667B1u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so 0 maps to -1 and 0xFFFFFF to exactly 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

// Each field's stamp, from 1: games in threads of their own build fields at once.
std::atomic<std::uint64_t> lastStamp{0};

// Floats the same to the bit, so a rise of -0 keeps the sign its normal has.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Eases 0..1 with zero slope at both ends, so the noise has no crease where lattice cells meet;
// 0.25 becomes 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(int seed, int octave, float x, float z) {
    // Floor, not a plain cast, keeps cells continuous below zero: -0.25 lies in cell -1 at
    // fraction 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float a = latticeValue(seed, octave, ix, iz), b = latticeValue(seed, octave, ix + 1, iz);
    const float c = latticeValue(seed, octave, ix, iz + 1), d = latticeValue(seed, octave, ix + 1, iz + 1);
    // Blends along x on both edges of the cell, then along z between them, so the result stays
    // within the range of the four corners.
    return (a + (b - a) * tx) * (1.0f - tz) + (c + (d - c) * tx) * tz;
}

} // namespace

// At least two samples each way and a positive size keep the cell divisions below away from zero.
// Relaxed ordering is enough for the stamp, which only has to be unique.
HeightField::HeightField(int columns, int rows, float width, float depth, std::vector<float> heights)
    : columns_(std::max(columns, 2)), rows_(std::max(rows, 2)), width_(std::max(width, 1e-3f)),
      depth_(std::max(depth, 1e-3f)), heights_(std::move(heights)),
      stamp_(lastStamp.fetch_add(1, std::memory_order_relaxed) + 1) {
    // A short list is filled up with zero heights and a long one is cut. This also guarantees that
    // minmax_element has something to point at.
    heights_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0f);
    // Samples sit on the cell borders, so 5 columns over a width of 100 make 4 cells of 25.
    cellX_ = width_ / static_cast<float>(columns_ - 1);
    cellZ_ = depth_ / static_cast<float>(rows_ - 1);
    const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    min_ = *lo;
    max_ = *hi;
}

HeightField HeightField::fromNoise(int samples, float width, float depth, const HeightNoise& noise) {
    samples = std::clamp(samples, 2, kMaxSamples);
    std::vector<float> heights(static_cast<std::size_t>(samples) * static_cast<std::size_t>(samples));
    const int octaves = std::clamp(noise.octaves, 1, 12);
    const float wavelength = std::max(noise.wavelength, 1e-3f);
    float total = 0.0f;
    // The sum of the octave weights, 1.75 for three octaves (1 + 0.5 + 0.25). Dividing by it keeps
    // every height within the amplitude.
    for (int o = 0, scale = 1; o < octaves; ++o, scale *= 2) total += 1.0f / static_cast<float>(scale);
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
            const float x = width * static_cast<float>(i) / static_cast<float>(samples - 1);
            const float z = depth * static_cast<float>(j) / static_cast<float>(samples - 1);
            float h = 0.0f;
            float frequency = 1.0f / wavelength, weight = 1.0f;
            for (int o = 0; o < octaves; ++o, frequency *= 2.0f, weight *= 0.5f)
                h += weight * valueNoise(noise.seed, o, x * frequency, z * frequency);
            heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(samples) + static_cast<std::size_t>(i)] =
                noise.amplitude * h / total;
        }
    return {samples, samples, width, depth, std::move(heights)};
}

HeightField::Cell HeightField::cellAt(float x, float z) const {
    // Points outside the field take the nearest edge, so queries there continue the border height.
    const float gx = std::clamp(x / cellX_, 0.0f, static_cast<float>(columns_ - 1));
    const float gz = std::clamp(z / cellZ_, 0.0f, static_cast<float>(rows_ - 1));
    // The index stops one cell short so that i + 1 is still a sample: with 5 columns, the far edge
    // at gx 4 gives i 3 and fraction 1.
    const int i = std::min(static_cast<int>(gx), columns_ - 2), j = std::min(static_cast<int>(gz), rows_ - 2);
    return {i, j, gx - static_cast<float>(i), gz - static_cast<float>(j)};
}

float HeightField::heightAt(float x, float z) const {
    const Cell c = cellAt(x, z);
    const float h00 = sample(c.i, c.j), h11 = sample(c.i + 1, c.j + 1);
    // With corners h00 = 0, (i + 1, j) = 2 and h11 = 3, the point (0.5, 0.25) gets 0 + 2 * 0.5 + 1
    // * 0.25 = 1.25. On the diagonal both formulas give the same height, so the triangles meet
    // without a gap.
    if (c.fx >= c.fz) // the triangle (i, j), (i + 1, j), (i + 1, j + 1)
        return h00 + (sample(c.i + 1, c.j) - h00) * c.fx + (h11 - sample(c.i + 1, c.j)) * c.fz;
    return h00 + (sample(c.i, c.j + 1) - h00) * c.fz + (h11 - sample(c.i, c.j + 1)) * c.fx;
}

glm::vec3 HeightField::normalAt(float x, float z) const { return surfaceAt(x, z).normal; }

HeightField::Surface HeightField::surfaceAt(float x, float z) const {
    Patch patch;
    return surfaceAt(x, z, patch);
}

// The returned reference points into the caller's patch, so the next call with that patch may
// overwrite it.
const HeightField::Surface& HeightField::surfaceAt(float x, float z, Patch& p) const {
    if (p.point && p.field == stamp_ && same(x, p.x) && same(z, p.z)) return p.surface;
    const Cell c = cellAt(x, z);
    const bool upper = c.fx >= c.fz; // the triangle (i, j), (i + 1, j), (i + 1, j + 1)
    // Inside the same triangle the slope and normal are constant, so only the height is worked out
    // again.
    if (p.field != stamp_ || c.i != p.i || c.j != p.j || upper != p.upper) keepTriangle(p, c.i, c.j, upper);
    p.point = true;
    p.x = x;
    p.z = z;
    p.surface.height = p.h00 + p.dx * c.fx + p.dz * c.fz;
    return p.surface;
}

void HeightField::keepTriangle(Patch& p, int i, int j, bool upper) const {
    const float h00 = sample(i, j), h11 = sample(i + 1, j + 1);
    float dx, dz;
    // dx and dz are the rises over one whole cell, taken along the edges of the chosen triangle.
    if (upper) {
        dx = sample(i + 1, j) - h00;
        dz = h11 - sample(i + 1, j);
    } else {
        dz = sample(i, j + 1) - h00;
        dx = h11 - sample(i, j + 1);
    }
    if (!same(dx, p.dx) || !same(dz, p.dz) || !same(cellX_, p.cellX) || !same(cellZ_, p.cellZ)) {
        p.dx = dx;
        p.dz = dz;
        p.cellX = cellX_;
        p.cellZ = cellZ_;
        // Skipped when slopes and cell sizes match the kept ones, as on flat ground, which saves
        // the square root. A rise of 3 over a cell of 4 along x gives (-0.75, 1, 0), normalized to
        // (-0.6, 0.8, 0).
        p.surface.normal = glm::normalize(glm::vec3(-dx / cellX_, 1.0f, -dz / cellZ_));
    }
    p.field = stamp_;
    p.i = i;
    p.j = j;
    p.upper = upper;
    p.h00 = h00;
}

// Takes the ray in the field's own space and returns a multiple of d, which is a distance only
// when d has unit length.
std::optional<float> HeightField::raycast(const glm::vec3& o, const glm::vec3& d, float maxDistance) const {
    // Only the part of the ray inside the field's box can meet it.
    float t0 = 0.0f, t1 = maxDistance;
    const float lo[3] = {0.0f, min_, 0.0f}, hi[3] = {width_, max_, depth_};
    for (int a = 0; a < 3; ++a) {
        // A ray nearly parallel to these two faces is either between them all the way or misses
        // the box; dividing by so small a component is avoided.
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        // A negative direction meets the high face first, so the two are put in order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    // An endless ray that no axis bounds would keep the march below from ending.
    if (!std::isfinite(t1)) return std::nullopt;
    auto above = [&](float t) {
        const glm::vec3 p = o + d * t;
        return p.y - heightAt(p.x, p.z);
    };
    if (t0 == 0.0f && above(0.0f) < 0.0f) return std::nullopt; // starts below the surface
    // Steps of half a cell, then halving the step that crossed the surface.
    const float step = 0.5f * std::min(cellX_, cellZ_);
    float a = t0;
    if (above(t0) <= 0.0f) return t0;
    // At the top of each pass the point at a is above the surface, so the first b at or below it
    // brackets the crossing.
    while (a < t1) {
        float b = std::min(a + step, t1);
        if (above(b) <= 0.0f) {
            // Twenty halvings narrow the step to about a millionth of its length, as far as float
            // precision allows.
            for (int k = 0; k < 20; ++k) {
                const float m = 0.5f * (a + b);
                (above(m) > 0.0f ? a : b) = m;
            }
            // b is the end that stays at or below the surface, so the hit never floats above it.
            return b;
        }
        a = b;
    }
    return std::nullopt;
}

} // namespace platform
