/*
 * Builds triangle meshes in plain memory: four unit shapes, and whole models put together from
 * three of them. The shape functions append six floats a vertex and describe their surface as
 * quads, each split into two triangles that run counter-clockwise seen from the side the normal
 * points to. modelMesh() then copies the unit shapes part by part, moving points and normals and
 * widening each vertex to eleven floats. Indices are 16-bit throughout, so one mesh can address at
 * most 65536 vertices.
 */
#include "window/Meshes.hpp"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Model.hpp"

namespace window {

namespace {

void vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
    m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

std::uint16_t vertexCount(const MeshData& m) { return static_cast<std::uint16_t>(m.vertices.size() / 6); }

// The corners must come in order around the quad: the split runs along a to c, and the order
// decides which side is the front.
void quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

} // namespace

MeshData boxMesh() {
    MeshData m;
    // Each face has its own four corners, so its normal is flat: the normal and two axes across it.
    const float faces[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    // These run counter-clockwise in the u, v plane. In each row of faces u cross v gives n, so
    // all six faces turn their front outwards; a new row has to keep that.
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& [n, u, v] : faces) {
        const std::uint16_t first = vertexCount(m);
        for (const auto& [su, sv] : corners)
            vertex(m, n[0] * 0.5f + u[0] * su + v[0] * sv, n[1] * 0.5f + u[1] * su + v[1] * sv,
                   n[2] * 0.5f + u[2] * su + v[2] * sv, n[0], n[1], n[2]);
        quad(m, first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
             static_cast<std::uint16_t>(first + 3));
    }
    return m;
}

// Walks rings from the top pole (theta 0) to the bottom one. Each ring has segments + 1 vertices,
// the last at the same place as the first, so 9 rings and 14 segments give 10 x 15 = 150 vertices.
// On a unit sphere the position is also the normal. Both counts must be above zero, as they are
// divided by.
MeshData sphereMesh(int rings, int segments) {
    MeshData m;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            const float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
            vertex(m, x, y, z, x, y, z);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the vertex right below a, one ring on. With 14 segments, ring 1 and segment 2
            // give a = 17 and b = 32. At the poles one triangle of each quad shrinks to nothing,
            // which draws no pixels.
            const int a = r * (segments + 1) + s, b = a + segments + 1;
            quad(m, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1),
                 static_cast<std::uint16_t>(b));
        }
    return m;
}

// Vertices come in pairs, bottom then top, so even indices are the lower edge and a + 2 is the
// next pair. The normals have no y part, which shades the side as round.
MeshData cylinderMesh(int segments) {
    MeshData m;
    const float pi = std::numbers::pi_v<float>;
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
        const float x = std::cos(phi), z = std::sin(phi);
        vertex(m, x, -0.5f, z, x, 0.0f, z);
        vertex(m, x, 0.5f, z, x, 0.0f, z);
    }
    for (int s = 0; s < segments; ++s) {
        const int a = s * 2;
        quad(m, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 3),
             static_cast<std::uint16_t>(a + 2));
    }
    return m;
}

// Neighbouring squares share their corners, so 2 cells give 3 x 3 = 9 vertices at -0.5, 0 and 0.5.
// cells must be from 1 to 255: zero would divide by zero, and 256 would need more vertices than a
// 16-bit index reaches.
MeshData planeMesh(int cells) {
    MeshData m;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            vertex(m, static_cast<float>(j) / static_cast<float>(cells) - 0.5f, 0.0f,
                   static_cast<float>(i) / static_cast<float>(cells) - 0.5f, 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const int a = i * (cells + 1) + j, b = a + cells + 1;
            quad(m, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(b + 1),
                 static_cast<std::uint16_t>(a + 1));
        }
    return m;
}

ModelMeshData modelMesh(const platform::Model& model, int level) {
    using platform::ModelPartShape;
    // A sphere has 252, 48 or 24 triangles by level, a cylinder 36, 12 or 8; a box keeps its 12.
    const MeshData box = boxMesh(),
                   sphere = level == 0   ? sphereMesh(9, 14)
                            : level == 1 ? sphereMesh(4, 6)
                                         : sphereMesh(3, 4),
                   cylinder = cylinderMesh(level == 0   ? 18
                                           : level == 1 ? 6
                                                        : 4);
    ModelMeshData out;
    for (const platform::ModelPart& part : model.parts) {
        // Level 1 keeps parts with a detail up to 2, level 2 those up to 1; level 0 keeps them
        // all.
        if (level > 0 && part.detail > 3 - level) continue;
        const MeshData& unit = part.shape == ModelPartShape::Box      ? box
                               : part.shape == ModelPartShape::Sphere ? sphere
                                                                      : cylinder;
        // The unit meshes reach to 1 (sphere, cylinder radius): halve them into the unit cube.
        const glm::vec3 fit = part.shape == ModelPartShape::Box      ? glm::vec3(1.0f)
                              : part.shape == ModelPartShape::Sphere ? glm::vec3(0.5f)
                                                                     : glm::vec3(0.5f, 1.0f, 0.5f);
        // Read from the right: scale, then turn, then move, so the offset is neither scaled nor
        // turned. A sphere part of size 2 is scaled by 2 x 0.5 = 1 and ends up 2 across.
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), part.offset) *
                                glm::mat4_cast(glm::quat(glm::radians(part.rotation))) *
                                glm::scale(glm::mat4(1.0f), part.size * fit);
        // The inverse transpose keeps normals at right angles to a surface stretched unevenly. It
        // needs an inverse, so no component of the part's size may be zero.
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3(place));
        // Taken before this part's vertices go in, to shift the unit shape's indices: after one
        // box (24 vertices, 264 floats) it is 24.
        const auto first = static_cast<std::uint16_t>(out.vertices.size() / ModelMeshData::kFloats);
        for (std::size_t v = 0; v + 5 < unit.vertices.size(); v += 6) {
            const glm::vec3 p =
                glm::vec3(place * glm::vec4(unit.vertices[v], unit.vertices[v + 1], unit.vertices[v + 2], 1.0f));
            const glm::vec3 n =
                glm::normalize(turn * glm::vec3(unit.vertices[v + 3], unit.vertices[v + 4], unit.vertices[v + 5]));
            // The position stays in the bone's frame, and the bone number goes along as a float;
            // adding 1 turns -1 into 0, the root.
            out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, part.color.r, part.color.g,
                                                     part.color.b, part.tint, static_cast<float>(part.bone + 1)});
        }
        for (std::uint16_t i : unit.indices) out.indices.push_back(static_cast<std::uint16_t>(first + i));
    }
    return out;
}

} // namespace window
