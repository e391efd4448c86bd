#pragma once
// The ground: its surface lies `height` above the object, over a `size` (x by z) rectangle centred
// on the object; everything below the surface is solid. Ray casts hit it from above, and character
// controllers and rigid bodies stand on it. It is a collider, never a trigger.
//
// Flat unless it has relief: `resolution` samples along each side (2 or more) of heights above
// `height`, taken from `heights` (row after row from -z, each from -x: resolution squared values)
// or, when `heights` is empty, made from the seeded `noise`. The relief is built when the terrain
// is first asked for its surface, and again whenever these fields have changed since.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics/Collider.hpp"
#include "platform/physics/HeightField.hpp"

namespace platform {

// The noise parameters as a scene writes them: {"seed": 7, "amplitude": 12, "wavelength": 120, "octaves": 4}.
struct TerrainNoise : HeightNoise {
    static constexpr const char* kRecordName = "TerrainNoise";
    void describe(FieldVisitor& v);
};

class Terrain : public Collider {
    FS_COMPONENT(Terrain)
  public:
    glm::vec2 size{1000.0f, 1000.0f};
    float height = 0.0f;
    int resolution = 0;
    std::vector<float> heights;
    TerrainNoise noise;

    void describe(FieldVisitor& v) override;
    void onCreated() override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
    // The surface's world height and unit normal above a world point (at the nearest edge outside
    // the rectangle), and whether a point lies over the rectangle.
    float heightAt(float x, float z) const;
    // The world height of a flat surface; of a relief, its highest point.
    float surfaceHeight() const { return worldShape().height; }
    glm::vec3 normalAt(float x, float z) const;
    bool covers(const glm::vec3& point) const;
    // The relief in force, or null for flat ground.
    const HeightField* relief() const;

  private:
    struct Recipe { // what the relief was built from
        int resolution = 0;
        std::size_t count = 0;
        const float* data = nullptr;
        glm::vec2 size{0.0f};
        HeightNoise noise;
        bool operator==(const Recipe& o) const;
    };
    Recipe recipe() const;
    void build() const;

    mutable std::unique_ptr<HeightField> field_;
    mutable Recipe built_;
    mutable bool tried_ = false;
    mutable float generation_ = 0.0f; // counts rebuilds, so the physics sees a new volume
};

} // namespace platform
