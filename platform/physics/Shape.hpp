#pragma once
// A collider's volume in world space, and the geometry that contacts, the character controller
// and ray casts are built from: closest contact between two volumes, and a ray against one.

#include <limits>
#include <optional>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/HeightField.hpp"

namespace platform {

// An axis-aligned box in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool overlaps(const Aabb& o, float margin = 0.0f) const {
        return min.x <= o.max.x + margin && max.x >= o.min.x - margin && min.y <= o.max.y + margin &&
               max.y >= o.min.y - margin && min.z <= o.max.z + margin && max.z >= o.min.z - margin;
    }
    bool containsXZ(const glm::vec3& p) const;
    Aabb grown(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
    Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    // Entry distance of a ray (unit direction), 0 from inside; none past maxDistance.
    std::optional<float> rayEntry(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
};

struct Shape {
    // A sphere is a capsule whose two ends coincide. Ground is the top of a terrain: solid below
    // its surface, over a rectangle of x and z; flat at `height`, or a relief `field` standing on
    // `base` with its -x, -z corner at (minX, minZ) (then `height` is the relief's highest point).
    enum class Kind { None, Capsule, Box, Ground };

    Kind kind = Kind::None;
    glm::vec3 a{0.0f};                                        // capsule: one end of the core segment; box: its centre
    glm::vec3 b{0.0f};                                        // capsule: the other end
    float radius = 0.0f;                                      // capsule
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};    // box: unit axes in the world
    glm::vec3 half{0.0f};                                     // box: half sizes along its axes
    float height = 0.0f;                                      // ground: world y of its surface
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f; // ground: its rectangle
    const HeightField* field = nullptr;                       // ground: its relief, owned by its terrain
    float base = 0.0f;                                        // ground: world y of the relief's zero

    static Shape sphere(const glm::vec3& c, float r);
    static Shape capsule(const glm::vec3& a, const glm::vec3& b, float r) {
        Shape s;
        s.kind = Kind::Capsule;
        s.a = a;
        s.b = b;
        s.radius = r;
        return s;
    }
    static Shape box(const glm::vec3& c, const glm::vec3 (&axes)[3], const glm::vec3& half);
    static Shape ground(float height, float minX, float maxX, float minZ, float maxZ);
    static Shape relief(const HeightField& field, float base, float minX, float minZ);

    // A ground's surface above a point of the ground plane: its world height and unit normal.
    float groundHeight(float x, float z) const { return field ? reliefHeight(x, z) : height; }
    glm::vec3 groundNormal(float x, float z) const;

    Aabb bounds() const;

  private:
    float reliefHeight(float x, float z) const;
    Aabb capsuleBounds() const { return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)}; }
    Aabb otherBounds() const;
};

// Capsules (and spheres) are most of what a crowd is made of: theirs is worked out in place.
inline Aabb Shape::bounds() const { return kind == Kind::Capsule ? capsuleBounds() : otherBounds(); }

// How two volumes touch: `distance` is their gap (negative: how deep they overlap), `normal` a
// unit vector from the second volume toward the first, `point` where they meet.
struct Contact {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
};

// Every pair but a capsule (first) on a ground; contact() below takes that one itself.
std::optional<Contact> otherContact(const Shape& first, const Shape& second);
// The lowest point of a capsule.
inline glm::vec3 capsuleBottom(const Shape& s) {
    return (s.a.y <= s.b.y ? s.a : s.b) - glm::vec3(0.0f, 1.0f, 0.0f) * s.radius;
}

// A sphere (the lower end of a capsule whose box is `box`) on a relief: its gap to the plane
// that touches the surface below its centre. `patch` keeps the triangle for the next look nearby.
std::optional<Contact> sphereOnRelief(const glm::vec3& centre, float radius, const Shape& ground,
                                      HeightField::Patch& patch);

// A capsule whose box is `box` and whose lower end is the sphere at `centre` on a ground.
inline std::optional<Contact> capsuleOnGround(const Aabb& box, const glm::vec3& centre, float radius,
                                              const Shape& ground, HeightField::Patch& patch) {
    if (box.max.x < ground.minX || box.min.x > ground.maxX || box.max.z < ground.minZ || box.min.z > ground.maxZ)
        return std::nullopt;
    if (ground.field) return sphereOnRelief(centre, radius, ground, patch);
    return Contact{centre.y - radius - ground.height, {0.0f, 1.0f, 0.0f}, {centre.x, ground.height, centre.z}};
}
inline std::optional<Contact> capsuleOnGround(const Aabb& box, const glm::vec3& centre, float radius,
                                              const Shape& ground) {
    HeightField::Patch patch;
    return capsuleOnGround(box, centre, radius, ground, patch);
}

// None when the two can never touch (an empty shape, two grounds, a volume beside a ground's
// rectangle). Box-box gaps are a lower bound of the true gap (separating axes), enough for contacts.
// A capsule on a ground, which every walking body meets at every step of every move, is worked
// out in place.
inline std::optional<Contact> contact(const Shape& first, const Shape& second) {
    if (first.kind != Shape::Kind::Capsule || second.kind != Shape::Kind::Ground) return otherContact(first, second);
    return capsuleOnGround(first.bounds(), first.a.y <= first.b.y ? first.a : first.b, first.radius, second);
}
// The same, for a capsule that meets a relief again and again: `patch` keeps the triangle under
// it for the next time.
inline std::optional<Contact> contact(const Shape& first, const Shape& second, HeightField::Patch& patch) {
    if (first.kind != Shape::Kind::Capsule || second.kind != Shape::Kind::Ground) return otherContact(first, second);
    return capsuleOnGround(first.bounds(), first.a.y <= first.b.y ? first.a : first.b, first.radius, second, patch);
}

struct RayShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// A ray (unit direction) against a volume's surface. A ray that starts inside a volume does not
// hit it, and a ground is hit from above only.
std::optional<RayShapeHit> raycast(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance);

} // namespace platform
