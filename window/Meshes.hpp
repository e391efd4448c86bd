#pragma once
// The few unit shapes every 3D object is drawn from, as plain vertex data (position, normal) and
// triangle indices: a scene object is one or more of them placed by a matrix.

#include <cstdint>
#include <vector>

namespace platform {
struct Model;
}

namespace window {

struct MeshData {
    std::vector<float> vertices; // x y z nx ny nz, per vertex
    std::vector<std::uint16_t> indices;
};

MeshData boxMesh();                           // 1 x 1 x 1, centred
MeshData sphereMesh(int rings, int segments); // radius 1, centred
MeshData cylinderMesh(int segments);          // radius 1, y from -0.5 to 0.5, no caps
MeshData planeMesh(int cells);                // 1 x 1 in x and z, facing +y, cells x cells squares

// A whole model as one mesh: every part's unit shape placed in its bone's frame, with the part's
// colour and tint share and the bone it hangs on (0 the root, 1 + i bone i).
struct ModelMeshData {
    static constexpr int kFloats = 11; // x y z, nx ny nz, r g b tint, bone
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
};
// `level` 0 is the whole model; 1 (drawn small) and 2 (far off) leave out the parts whose detail
// is above the level and round the rest with fewer facets.
ModelMeshData modelMesh(const platform::Model& model, int level);

} // namespace window
