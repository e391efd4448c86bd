/*
 * Turns a terrain's fields into the ground shape the physics asks for. Height, normal and cover
 * queries go through worldShape, which asks relief() for the height field and falls back to a flat
 * rectangle when there is none. relief() compares the current fields with the recipe of the last
 * build and rebuilds on a difference, so a field may be changed at any time without a call to
 * announce it. The built relief is a cache that const methods fill through mutable members.
 */
#include "platform/physics/Terrain.hpp"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.hpp"

namespace platform {

void TerrainNoise::describe(FieldVisitor& v) {
    v.scene("seed", seed, "Seed of the noise: the same seed makes the same hills");
    v.scene("amplitude", amplitude, "Metres the hills rise and the hollows sink; 0 is no noise");
    v.scene("wavelength", wavelength, "Metres between the largest hills");
    v.scene("octaves", octaves, "Layers of finer detail, each half the size of the one before");
}

void Terrain::describe(FieldVisitor& v) {
    v.scene("size", size, "Width along x and depth along z");
    v.scene("height", height, "Height of the surface above the object (of the relief's zero)");
    v.scene("resolution", resolution, "Samples of relief along each side; below 2 the ground is flat");
    v.scene("heights", heights, "The relief: resolution x resolution heights, rows from -z, each from -x");
    v.scene("noise", noise, "Seeded noise that makes the relief when no heights are given");
}

bool Terrain::Recipe::operator==(const Recipe& o) const {
    // The heights are compared by address and count, not value by value, so the check costs the
    // same at any resolution.
    return resolution == o.resolution && count == o.count && data == o.data && size == o.size &&
           noise.seed == o.noise.seed && noise.amplitude == o.noise.amplitude &&
           noise.wavelength == o.noise.wavelength && noise.octaves == o.noise.octaves;
}

Terrain::Recipe Terrain::recipe() const { return {resolution, heights.size(), heights.data(), size, noise}; }

void Terrain::onCreated() { build(); }

void Terrain::build() const {
    // Marked and recorded before the early returns, so a recipe that ends in flat ground is
    // neither retried nor logged again on each query.
    tried_ = true;
    built_ = recipe();
    // Every early return below leaves flat ground because the old relief goes first; a pointer got
    // earlier from relief() ends here.
    field_.reset();
    generation_ += 1.0f;
    if (resolution < 2 || (heights.empty() && noise.amplitude == 0.0f)) return;
    const std::string where = attached() ? "Terrain on " + object().path() : std::string("Terrain");
    if (resolution > HeightField::kMaxSamples) {
        log(where + ": a resolution of " + std::to_string(resolution) + " is more than " +
            std::to_string(HeightField::kMaxSamples) + "; the ground is flat");
        return;
    }
    const float w = std::abs(size.x), d = std::abs(size.y);
    if (heights.empty()) {
        field_ = std::make_unique<HeightField>(HeightField::fromNoise(resolution, w, d, noise));
        return;
    }
    // Widened before multiplying, so the product is not worked out in int. A resolution of 3 needs
    // 9 heights; 8 or 10 leave the ground flat.
    const std::size_t need = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != need) {
        log(where + ": heights holds " + std::to_string(heights.size()) + " values where a resolution of " +
            std::to_string(resolution) + " needs " + std::to_string(need) + "; the ground is flat");
        return;
    }
    for (float h : heights)
        if (!std::isfinite(h)) {
            log(where + ": heights holds a value that is not a number; the ground is flat");
            return;
        }
    field_ = std::make_unique<HeightField>(resolution, resolution, w, d, heights);
}

const HeightField* Terrain::relief() const {
    if (!tried_ || !(built_ == recipe())) build();
    return field_.get();
}

Shape Terrain::worldShape() const {
    if (!attached()) return {};
    const glm::vec3 p = object().position();
    // A size.x of 1000 on an object at x = 20 spans -480 to 520; the object's rotation and scale
    // are not read.
    const float hx = std::abs(size.x) * 0.5f, hz = std::abs(size.y) * 0.5f;
    if (const HeightField* f = relief()) return Shape::relief(*f, p.y + height, p.x - hx, p.z - hz);
    return Shape::ground(p.y + height, p.x - hx, p.x + hx, p.z - hz, p.z + hz);
}

float Terrain::heightAt(float x, float z) const { return worldShape().groundHeight(x, z); }

glm::vec3 Terrain::normalAt(float x, float z) const { return worldShape().groundNormal(x, z); }

bool Terrain::covers(const glm::vec3& point) const {
    const Shape s = worldShape();
    // Points on the edges count as covered, and point.y plays no part.
    return s.kind == Shape::Kind::Ground && point.x >= s.minX && point.x <= s.maxX && point.z >= s.minZ &&
           point.z <= s.maxZ;
}

bool Terrain::shapeInputs(ShapeInputs& out) const {
    // Must run before generation_ is read, since a rebuild raises it.
    relief(); // a changed recipe counts as a new volume
    out = {{size.x, size.y, height, generation_}};
    return true;
}

FS_ENGINE_COMPONENT(Terrain, "Ground, solid below its surface: flat, or a relief of heights or seeded noise")

} // namespace platform
