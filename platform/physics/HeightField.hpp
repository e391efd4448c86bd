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
    // A number no other field built in this run has (a copy has its original's: the same heights).
    std::uint64_t stamp() const { return stamp_; }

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
    // walker, move after move, or a collider, step after step). It keeps the last triangle: the
    // field it belongs to (by a number no other field has, so it cannot go stale when a terrain is
    // rebuilt where the old one stood), its cell and half, its corner's height and its rises. A
    // point in that triangle again reads no heights. A triangle that rises as the last one did, of
    // this field or another, keeps the normal worked out for it. The last point and its height are
    // kept too, for the passes of one move that only lift the walker: forgetPoint() drops it.
    struct Patch {
        std::uint64_t field = 0;                   // the triangle's field's stamp(); 0: nothing kept yet
        int i = 0, j = 0;                          // its cell
        bool upper = false;                        // the half where fx >= fz
        bool point = false;                        // x, z and height below are the last point's
        float h00 = 0.0f;                          // the height at (i, j)
        float dx = 0.0f, dz = 0.0f;                // the triangle's rises along x and z, over a cell
        float cellX = 0.0f, cellZ = 0.0f;          // the cell size the normal was worked out for
        float x = 0.0f, z = 0.0f;                  // the last point
        Surface surface{0.0f, {0.0f, 1.0f, 0.0f}}; // its height, and its triangle's normal
        void forgetPoint() { point = false; }
    };
    // The same as surfaceAt(x, z), to the bit: the patch's surface.
    const Surface& surfaceAt(float x, float z, Patch& patch) const;
    // Where a ray (unit direction, in the field's space with heights as y) first meets the surface
    // from above, no further than maxDistance. A ray that starts below the surface hits nothing.
    std::optional<float> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

  private:
    struct Cell { // the triangle a point lies in: its cell, and where in it
        int i, j;
        float fx, fz;
    };
    Cell cellAt(float x, float z) const;
    // Into the patch: the triangle of cell (i, j) on the given half, read from the heights.
    void keepTriangle(Patch& patch, int i, int j, bool upper) const;

    int columns_, rows_;
    float width_, depth_;
    float cellX_, cellZ_;
    std::vector<float> heights_;
    float min_ = 0.0f, max_ = 0.0f;
    std::uint64_t stamp_;
};

} // namespace platform
