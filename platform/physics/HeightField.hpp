#pragma once
// The relief of a terrain: a grid of heights over a rectangle, each cell split into two triangles
// along its diagonal from (i, j) to (i + 1, j + 1), so the surface between the samples is exactly
// the mesh a window draws. Positions are in the field's own plane: x and z from its -x, -z corner.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

// Seeded fractal value noise: `octaves` layers, each of half the wavelength and half the height of
// the one before, scaled so the relief spans about -amplitude to +amplitude.
struct HeightNoise {
    int seed = 0;
    float amplitude = 0.0f;    // metres; 0 means no noise
    float wavelength = 100.0f; // metres between the largest hills
    int octaves = 4;
};

class HeightField {
  public:
    static constexpr int kMaxSamples = 1025; // along one side

    // `columns` samples along x (width) by `rows` along z (depth), row after row from -z, each
    // from -x. Needs at least 2 x 2 samples and columns * rows heights.
    HeightField(int columns, int rows, float width, float depth, std::vector<float> heights);
    static HeightField fromNoise(int samples, float width, float depth, const HeightNoise& noise);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float width() const { return width_; }
    float depth() const { return depth_; }
    float sample(int i, int j) const { return heights_[static_cast<std::size_t>(j) * columns_ + i]; }
    float minHeight() const { return min_; }
    float maxHeight() const { return max_; }

    // The surface's height and its unit normal (pointing up) above a point of the plane; outside
    // the rectangle, the nearest edge's.
    float heightAt(float x, float z) const;
    glm::vec3 normalAt(float x, float z) const;
    // Both at once, for what needs both (a contact).
    struct Surface {
        float height;
        glm::vec3 normal;
    };
    Surface surfaceAt(float x, float z) const;
    // What a caller asked last, for one that asks about the same ground again and again (a
    // walker, move after move). The slope of the last triangle holds no pointer and cannot go
    // stale: its normal is worked out again only for a triangle that rises differently, of this
    // field or another. The last point (its surface, for the passes of one move that only lift
    // the walker) names its field: forgetPoint() before that field may have gone.
    struct Patch {
        float dx = 0.0f, dz = 0.0f;       // the triangle's rises along x and z, over a cell
        float cellX = 0.0f, cellZ = 0.0f; // 0: nothing kept yet
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        const HeightField* field = nullptr; // the last point's
        float x = 0.0f, z = 0.0f, height = 0.0f;
        void forgetPoint() { field = nullptr; }
    };
    // The same as surfaceAt(x, z), to the bit.
    Surface surfaceAt(float x, float z, Patch& patch) const;
    // Where a ray (unit direction, in the field's space with heights as y) first meets the surface
    // from above, no further than maxDistance. A ray that starts below the surface hits nothing.
    std::optional<float> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

  private:
    struct Cell { // the triangle a point lies in: its cell, and where in it
        int i, j;
        float fx, fz;
    };
    Cell cellAt(float x, float z) const;

    int columns_, rows_;
    float width_, depth_;
    float cellX_, cellZ_;
    std::vector<float> heights_;
    float min_ = 0.0f, max_ = 0.0f;
};

} // namespace platform
