/*
 * Works out how shapes meet: the box around a shape, the gap and normal between two shapes, and
 * where a ray enters one. otherContact() sorts pairs by kind and hands them to one routine per
 * pairing, turning the normal round when a routine wants its arguments the other way about.
 * raycast() chooses by kind in the same way and applies the distance limit at the end. The box
 * routines move points into the box's own frame, where it is axis-aligned, and move the results
 * back. Nothing is kept between calls except the terrain patch that a caller passes to
 * sphereOnRelief().
 */
#include "platform/physics/Shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/physics/HeightField.hpp"

namespace platform {

// bounds() answers capsules in the header, so the capsule case here only completes the switch. An
// empty shape gives a box of no size at `a`.
Aabb Shape::otherBounds() const {
    switch (kind) {
    case Kind::None:
        return {a, a};
    case Kind::Capsule:
        return capsuleBounds();
    case Kind::Box: {
        glm::vec3 e{0.0f};
        // A turned box reaches along each world axis by the sum of its half sizes weighted by the
        // size of that axis's component. With half sizes of 1 and a 45 degree turn about y, x gets
        // 0.707 + 0 + 0.707 = 1.414.
        for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * half[i];
        return {a - e, a + e};
    }
    case Kind::Ground:
        // Solid all the way down.
        return {{minX, -std::numeric_limits<float>::max(), minZ}, {maxX, height, maxZ}};
    }
    return {};
}

namespace {

// Compared with plain lengths in some places and squared lengths in others. In closestOnSegments()
// it is squared, so a segment shorter than about 0.001 counts as a point.
constexpr float kEpsilon = 1e-6f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The fallback avoids a division by zero, so it must itself be a unit vector.
glm::vec3 unitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > kEpsilon ? v / len : fallback;
}

// Closest points of segments p1-q1 and p2-q2 (after Ericson, Real-Time Collision Detection 5.1.9).
void closestOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                       glm::vec3& c1, glm::vec3& c2) {
    // Takes s along the first segment and t along the second, both in 0..1. For (0,0,0)-(2,0,0)
    // and (3,1,0)-(3,3,0), s comes to 1.5 and is clamped to 1, then t is -0.5 and becomes 0, which
    // leaves the points (2,0,0) and (3,1,0).
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both are points
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs are equally near, so s
            // starts at 0 and t follows from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s has to be solved again for that end; the old
            // s belonged to the unclamped t.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Plain dot products undo the box's rotation only because its axes are unit length and
// perpendicular. fromBox() is the exact reverse under the same condition.
glm::vec3 toBox(const Shape& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.a;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::vec3 fromBox(const Shape& box, const glm::vec3& local) {
    return box.a + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

// A point already inside the box comes back unchanged, up to rounding.
glm::vec3 closestInBox(const Shape& box, const glm::vec3& p) {
    return fromBox(box, glm::clamp(toBox(box, p), -box.half, box.half));
}

std::optional<Contact> capsuleCapsule(const Shape& first, const Shape& second) {
    glm::vec3 c1, c2;
    closestOnSegments(first.a, first.b, second.a, second.b, c1, c2);
    const glm::vec3 d = c1 - c2;
    // Cores that cross have no direction between them; up is the useful guess for things
    // standing on each other.
    const glm::vec3 n = unitOr(d, kUp);
    // The cores' distance less both radii: cores 3 apart with radii 1 and 1.5 leave a gap of 0.5.
    // The point lies on the second capsule's surface.
    return Contact{glm::length(d) - first.radius - second.radius, n, c2 + n * second.radius};
}

// Capsule (first) against box: the normal points from the box toward the capsule.
std::optional<Contact> capsuleBox(const Shape& cap, const Shape& box) {
    // From here on the core is in the box's frame, where clamping to the half sizes gives the
    // nearest point of the box.
    const glm::vec3 la = toBox(box, cap.a), lb = toBox(box, cap.b);
    auto at = [&](float t) { return la + (lb - la) * t; };
    auto gap2 = [&](float t) {
        const glm::vec3 p = at(t);
        const glm::vec3 d = p - glm::clamp(p, -box.half, box.half);
        return glm::dot(d, d);
    };
    // The squared gap from a point moving along a line to a convex volume is convex: a golden
    // section search finds its smallest value.
    float t = 0.0f;
    // A sphere has no length to search along, so t stays 0.
    if (glm::dot(lb - la, lb - la) > kEpsilon * kEpsilon) {
        // One minus this ratio equals its square, so the probe that survives a round already sits
        // where the next round needs it, and only one new gap is computed per round.
        constexpr float kInvPhi = 0.61803398875f;
        float lo = 0.0f, hi = 1.0f;
        float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
        float f1 = gap2(x1), f2 = gap2(x2);
        // Each round keeps 0.618 of the interval; after 40 it is about 4e-9 long, finer than a
        // float can tell apart near 1.
        for (int i = 0; i < 40; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - kInvPhi * (hi - lo);
                f1 = gap2(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + kInvPhi * (hi - lo);
                f2 = gap2(x2);
            }
        }
        t = (lo + hi) * 0.5f;
        // The search closes in on an end without landing on it, so both ends are tried outright.
        // When the whole core is equally near, as along a face, the first end wins.
        if (gap2(0.0f) <= gap2(t)) t = 0.0f;
        if (gap2(1.0f) < gap2(t)) t = 1.0f;
    }
    const glm::vec3 p = at(t);
    const glm::vec3 q = glm::clamp(p, -box.half, box.half);
    const glm::vec3 d = p - q;
    const float len = glm::length(d);
    // The core is outside the box. The distance can still be negative here, when only the radius
    // reaches in.
    if (len > kEpsilon) {
        const glm::vec3 n = box.axes[0] * (d.x / len) + box.axes[1] * (d.y / len) + box.axes[2] * (d.z / len);
        return Contact{len - cap.radius, n, fromBox(box, q)};
    }
    // The core reaches inside the box: push out along the shallowest face, from the core's
    // deepest point among a few candidates; later passes of a resolver take care of the rest.
    auto depthOf = [&](const glm::vec3& lp, int& axis) {
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            const float pen = box.half[i] - std::abs(lp[i]);
            if (pen < best) {
                best = pen;
                axis = i;
            }
        }
        return best;
    };
    const glm::vec3 seg = lb - la;
    const float segLen2 = glm::dot(seg, seg);
    // The spot on the core nearest the box's centre, often deeper than where the gap search
    // stopped, since the gap is zero all along the part inside.
    const float tc = segLen2 > kEpsilon ? std::clamp(-glm::dot(la, seg) / segLen2, 0.0f, 1.0f) : 0.0f;
    const float candidates[4] = {t, tc, 0.0f, 1.0f};
    glm::vec3 deepest = p;
    int axis = 0;
    float depth = depthOf(p, axis);
    for (float c : candidates) {
        const glm::vec3 lp = at(c);
        int ax = 0;
        const float pen = depthOf(lp, ax);
        if (pen > depth) {
            depth = pen;
            deepest = lp;
            axis = ax;
        }
    }
    // A point exactly in the middle goes to the positive side, so the normal is never zero.
    const float sign = deepest[axis] >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 surface = deepest;
    surface[axis] = sign * box.half[axis];
    // The core must first come out through the face, then clear it by its radius. For half sizes
    // of 1 and a sphere of radius 0.5 at local (0, 0.75, 0), the depth is 0.25 and the distance
    // -0.75, along y.
    return Contact{-depth - cap.radius, box.axes[axis] * sign, fromBox(box, surface)};
}

// Tries the three face axes of each box and the nine cross products of their edges, and keeps the
// axis with the largest gap. A positive gap separates the boxes; if all are negative, the largest
// is the shallowest way out.
std::optional<Contact> boxBox(const Shape& first, const Shape& second) {
    const glm::vec3 between = first.a - second.a;
    float bestGap = -std::numeric_limits<float>::max();
    glm::vec3 bestAxis = kUp;
    auto test = [&](glm::vec3 axis, float preference) {
        const float len = glm::length(axis);
        // Nearly parallel edges have no usable cross product, and dividing by its length would
        // blow up rounding errors. The face axes cover that direction.
        if (len < 1e-4f) return;
        axis /= len;
        float r1 = 0.0f, r2 = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Half the width of each box's shadow on the axis.
            r1 += first.half[i] * std::abs(glm::dot(first.axes[i], axis));
            r2 += second.half[i] * std::abs(glm::dot(second.axes[i], axis));
        }
        const float along = glm::dot(between, axis);
        const float gap = std::abs(along) - r1 - r2;
        // Face axes win near-ties with edge axes: their normals are the ones that make sense.
        if (gap > bestGap + preference) {
            bestGap = gap;
            // Turned so that it points from the second box toward the first, as Contact requires.
            bestAxis = along >= 0.0f ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) test(first.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i) test(second.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(glm::cross(first.axes[i], second.axes[j]), 1e-3f);
    // One point stands for the whole contact: midway between each box's nearest point to the
    // other's centre. Aligned boxes with half sizes of 1, centred at x = 0 and 1.5, give x = 0.5
    // and 1, so 0.75.
    const glm::vec3 onFirst = closestInBox(first, second.a);
    const glm::vec3 onSecond = closestInBox(second, first.a);
    return Contact{bestGap, bestAxis, (onFirst + onSecond) * 0.5f};
}

glm::vec3 lowestPoint(const Shape& s) {
    if (s.kind == Shape::Kind::Capsule) return capsuleBottom(s);
    glm::vec3 p = s.a;
    // Steps from the centre against each axis's upward direction, which ends at the lowest corner,
    // or at the middle of the lowest edge or face when axes lie level.
    for (int i = 0; i < 3; ++i) {
        const float y = s.axes[i].y;
        // A face that lies flat contributes its centre, not a corner.
        if (std::abs(y) > kEpsilon) p -= s.axes[i] * (y > 0.0f ? s.half[i] : -s.half[i]);
    }
    return p;
}

// A volume (first) against a ground: the normal points up, out of the ground (on a relief, out
// of the slope under the volume's lowest point).
std::optional<Contact> volumeGround(const Shape& volume, const Shape& ground) {
    const Aabb box = volume.bounds();
    if (box.max.x < ground.minX || box.min.x > ground.maxX || box.max.z < ground.minZ || box.min.z > ground.maxZ)
        return std::nullopt;
    // contact() handles a capsule given first by itself, so through it this branch serves the
    // swapped order. The patch lasts for this call only.
    if (volume.kind == Shape::Kind::Capsule && ground.field) {
        HeightField::Patch patch;
        return sphereOnRelief(volume.a.y <= volume.b.y ? volume.a : volume.b, volume.radius, ground, patch);
    }
    const glm::vec3 low = lowestPoint(volume);
    const float h = ground.groundHeight(low.x, low.z);
    const glm::vec3 n = ground.groundNormal(low.x, low.z);
    // Multiplying the height difference by n.y gives the distance square to the slope: 2 above a
    // surface with n.y = 0.5 is a gap of 1.
    return Contact{(low.y - h) * n.y, n, {low.x, h, low.z}};
}

std::optional<Contact> flipped(std::optional<Contact> c) {
    if (c) c->normal = -c->normal;
    return c;
}

std::optional<float> raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float k = glm::dot(oc, oc) - r * r;
    const float h = b * b - k;
    if (h < 0.0f) return std::nullopt;
    // Only the nearer crossing counts; it is negative when the ray starts inside the sphere or has
    // passed it. From 5 away, straight at a sphere of radius 1: b = -5, k = 24, h = 1, so t = 4.
    // This needs a unit direction.
    const float t = -b - std::sqrt(h);
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<RayShapeHit> rayCapsule(const Shape& s, const glm::vec3& o, const glm::vec3& d) {
    glm::vec3 onCore, unused;
    // Passing the origin as both ends makes a segment of no length, which yields the core's
    // nearest point to it. An origin inside the capsule must be turned away here, or the ray could
    // hit an end sphere from within the body.
    closestOnSegments(o, o, s.a, s.b, unused, onCore);
    if (glm::dot(o - onCore, o - onCore) < s.radius * s.radius) return std::nullopt;
    std::optional<RayShapeHit> best;
    auto take = [&](float t, const glm::vec3& normal) {
        if (!best || t < best->distance) best = RayShapeHit{t, normal};
    };
    for (const glm::vec3& end : {s.a, s.b})
        if (auto t = raySphere(o, d, end, s.radius)) take(*t, unitOr(o + d * *t - end, -d));
    const glm::vec3 core = s.b - s.a;
    const float len = glm::length(core);
    if (len > kEpsilon) {
        const glm::vec3 u = core / len;
        const glm::vec3 oa = o - s.a;
        // Removing the part along the core leaves a ray against a circle. The shortened direction
        // is no longer unit length, hence the division by `a` below.
        const glm::vec3 dp = d - u * glm::dot(d, u);
        const glm::vec3 op = oa - u * glm::dot(oa, u);
        const float a = glm::dot(dp, dp);
        // A ray running along the core can only enter through an end sphere, already tried above.
        if (a > kEpsilon) {
            const float b = glm::dot(op, dp);
            const float c = glm::dot(op, op) - s.radius * s.radius;
            const float h = b * b - a * c;
            if (h >= 0.0f) {
                const float t = (-b - std::sqrt(h)) / a;
                const float y = glm::dot(oa + d * t, u);
                // The infinite cylinder counts only between the two ends; beyond them the spheres
                // give the surface.
                if (t >= 0.0f && y >= 0.0f && y <= len) take(t, unitOr(o + d * t - (s.a + u * y), -d));
            }
        }
    }
    return best;
}

std::optional<RayShapeHit> rayBox(const Shape& s, const glm::vec3& o, const glm::vec3& d) {
    const glm::vec3 lo = toBox(s, o);
    const glm::vec3 ld{glm::dot(d, s.axes[0]), glm::dot(d, s.axes[1]), glm::dot(d, s.axes[2])};
    // An origin on a face counts as inside, so it gives no hit.
    if (std::abs(lo.x) <= s.half.x && std::abs(lo.y) <= s.half.y && std::abs(lo.z) <= s.half.z) return std::nullopt;
    float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
    int enterAxis = 0;
    // The ray is inside the box while it is between all three pairs of faces: from the latest
    // entry to the earliest exit. The axis of the latest entry names the face that was hit.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-9f) {
            if (std::abs(lo[i]) > s.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
    }
    if (tEnter > tExit || tEnter < 0.0f) return std::nullopt;
    // The normal faces back along the ray. From local (-3, 0, 0) along +x with half sizes of 1,
    // entry is at 2 and exit at 4, and the normal is -x.
    return RayShapeHit{tEnter, s.axes[enterAxis] * (ld[enterAxis] > 0.0f ? -1.0f : 1.0f)};
}

std::optional<RayShapeHit> rayGround(const Shape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    if (s.field) {
        // The field's frame is only shifted, not turned or scaled, so the direction and the
        // distance found hold in the world too.
        const glm::vec3 local{o.x - s.minX, o.y - s.base, o.z - s.minZ};
        // Brings an infinite limit down to the largest finite float.
        const auto t = s.field->raycast(local, d, std::min(maxDistance, std::numeric_limits<float>::max()));
        if (!t) return std::nullopt;
        const glm::vec3 p = o + d * *t;
        return RayShapeHit{*t, s.groundNormal(p.x, p.z)};
    }
    // Level and rising rays are dropped before the division, as are origins below the surface, so
    // the distance found is never negative. From 10 above with d.y = -0.5 it is 20.
    if (d.y >= -1e-9f || o.y < s.height) return std::nullopt;
    const float t = (s.height - o.y) / d.y;
    const glm::vec3 p = o + d * t;
    if (p.x < s.minX || p.x > s.maxX || p.z < s.minZ || p.z > s.maxZ) return std::nullopt;
    return RayShapeHit{t, kUp};
}

} // namespace

bool Aabb::containsXZ(const glm::vec3& p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }

std::optional<float> Aabb::rayEntry(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
    // Starting the entry at 0 makes an origin inside the box answer 0, unlike rayBox(), which
    // reports no hit there. Starting the exit at maxDistance rejects boxes too far off.
    float tEnter = 0.0f, tExit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-9f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return std::nullopt;
            continue;
        }
        float t1 = (min[i] - origin[i]) / direction[i], t2 = (max[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    return tEnter;
}

Shape Shape::sphere(const glm::vec3& c, float r) { return capsule(c, c, r); }

// The axes are taken as given, not normalised; they must be perpendicular unit vectors for toBox()
// and the bounds to hold.
Shape Shape::box(const glm::vec3& c, const glm::vec3 (&axes)[3], const glm::vec3& half) {
    Shape s;
    s.kind = Kind::Box;
    s.a = c;
    for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
    s.half = half;
    return s;
}

Shape Shape::ground(float height, float minX, float maxX, float minZ, float maxZ) {
    Shape s;
    s.kind = Kind::Ground;
    s.height = height;
    s.minX = minX;
    s.maxX = maxX;
    s.minZ = minZ;
    s.maxZ = maxZ;
    return s;
}

// The shape keeps a pointer to the field, so the field must outlive it. Setting the height to the
// field's top makes bounds() enclose the relief.
Shape Shape::relief(const HeightField& field, float base, float minX, float minZ) {
    Shape s = ground(base + field.maxHeight(), minX, minX + field.width(), minZ, minZ + field.depth());
    s.field = &field;
    s.base = base;
    return s;
}

// Reads `field` without a check; groundHeight() calls it only when there is one.
float Shape::reliefHeight(float x, float z) const { return base + field->heightAt(x - minX, z - minZ); }

glm::vec3 Shape::groundNormal(float x, float z) const { return field ? field->normalAt(x - minX, z - minZ) : kUp; }

std::optional<Contact> sphereOnRelief(const glm::vec3& centre, float radius, const Shape& ground,
                                      HeightField::Patch& patch) {
    const HeightField::Surface& s = ground.field->surfaceAt(centre.x - ground.minX, centre.z - ground.minZ, patch);
    const float h = ground.base + s.height;
    const glm::vec3 n = s.normal;
    // Distance from the centre to the slope's plane, less the radius. With the centre 2 above the
    // surface, n.y = 0.8 and radius 0.5, the gap is 1.1 and the contact point lies 1.6 from the
    // centre, on the plane.
    const float gap = (centre.y - h) * n.y - radius;
    return Contact{gap, n, centre - n * (radius + gap)};
}

std::optional<Contact> otherContact(const Shape& first, const Shape& second) {
    using K = Shape::Kind;
    // The order of these tests matters: each one narrows what the later ones may meet, so the last
    // line is left with two boxes.
    if (first.kind == K::None || second.kind == K::None) return std::nullopt;
    if (first.kind == K::Ground && second.kind == K::Ground) return std::nullopt;
    if (second.kind == K::Ground) return volumeGround(first, second);
    if (first.kind == K::Ground) return flipped(volumeGround(second, first));
    if (first.kind == K::Capsule && second.kind == K::Capsule) return capsuleCapsule(first, second);
    if (first.kind == K::Capsule) return capsuleBox(first, second);
    if (second.kind == K::Capsule) return flipped(capsuleBox(second, first));
    return boxBox(first, second);
}

std::optional<RayShapeHit> raycast(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) {
    std::optional<RayShapeHit> hit;
    switch (shape.kind) {
    case Shape::Kind::None:
        break;
    case Shape::Kind::Capsule:
        hit = rayCapsule(shape, origin, direction);
        break;
    case Shape::Kind::Box:
        hit = rayBox(shape, origin, direction);
        break;
    case Shape::Kind::Ground:
        hit = rayGround(shape, origin, direction, maxDistance);
        break;
    }
    // The capsule and box routines know no limit, so it is applied here for every kind.
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

} // namespace platform
