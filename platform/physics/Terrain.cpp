/*
 * Builds a level rectangle of ground from the object's position alone, so its rotation and scale
 * have no effect. surfaceHeight and covers both go through worldShape, so they follow the object
 * when it moves.
 */
#include "platform/physics/Terrain.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

void Terrain::describe(FieldVisitor& v) {
    v.scene("size", size, "Width along x and depth along z");
    v.scene("height", height, "Height of the surface above the object");
}

Shape Terrain::worldShape() const {
    if (!attached()) return {};
    const glm::vec3 p = object().position();
    // size.y is the depth along z. A width of 10 at x = 3 spans -2 to 8; abs keeps each minimum
    // below its maximum for a negative size.
    const float hx = std::abs(size.x) * 0.5f, hz = std::abs(size.y) * 0.5f;
    return Shape::ground(p.y + height, p.x - hx, p.x + hx, p.z - hz, p.z + hz);
}

float Terrain::surfaceHeight() const { return worldShape().height; }

bool Terrain::covers(const glm::vec3& point) const {
    const Shape s = worldShape();
    // Edges count as covered, and point.y is ignored.
    return s.kind == Shape::Kind::Ground && point.x >= s.minX && point.x <= s.maxX && point.z >= s.minZ &&
           point.z <= s.maxZ;
}

bool Terrain::shapeInputs(ShapeInputs& out) const {
    out = {{size.x, size.y, height}};
    return true;
}

FS_ENGINE_COMPONENT(Terrain, "Flat ground, solid below its surface")

} // namespace platform
