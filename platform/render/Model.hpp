#pragma once
// A model built in code: a few simple parts (boxes, spheres, cylinders), each hung on a bone. A
// bone is the object's root, one of its children by name (a soldier's "Body" and "Head", where
// its hit colliders sit, so what is drawn is what a shot hits), or a limb of the model's own that
// swings with the Run and Idle clips (legs, arms). A dead body's children lie as the scene placed
// them, so its parts lie with them. Nothing here draws: the window's renderer and the view read
// the same parts and poses.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Every part's unit shape fits the cube from -0.5 to 0.5: the box fills it, the sphere touches
// its faces, the cylinder stands along y, round in x and z.
enum class ModelPartShape : std::uint8_t { Box, Sphere, Cylinder };

struct ModelBone {
    std::string name;          // a child object of that name, when the object has one
    int parent = -1;           // an earlier bone, or -1 for the object's root
    glm::vec3 pivot{0.0f};     // where it sits in its parent's frame (a child object's own place wins)
    glm::vec3 axis{1, 0, 0};   // what a limb swings about, in its parent's frame
    float runSwing = 0.0f;     // degrees either way at full weight of the Run clip
    float idleSwing = 0.0f;    // and of the Idle clip
    float phase = 0.0f;        // turns: 0.5 swings against a bone of phase 0
    bool followsChild = false; // placed where the object's child named `name` is, if it has one
};

struct ModelPart {
    ModelPartShape shape = ModelPartShape::Box;
    int bone = -1;            // -1 hangs it on the object's root
    glm::vec3 offset{0.0f};   // its centre in the bone's frame
    glm::vec3 size{1.0f};     // full extents along the part's own axes
    glm::vec3 rotation{0.0f}; // Euler degrees, in the bone's frame
    glm::vec3 color{1.0f};    // its own colour,
    float tint = 1.0f;        // times this share of the renderer's tint (0 keeps the colour)
    // How near it must be to be drawn: 0 at any distance, 1 not when far off, 2 only close by.
    std::uint8_t detail = 0;
};

// An axis-aligned box (in the world, or in a frame named with it).
struct ModelBounds {
    glm::vec3 min{0.0f}, max{0.0f};
    bool empty = true;
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    void add(const glm::vec3& p);
};

struct Model {
    std::string name;
    std::vector<ModelBone> bones; // parents before children
    std::vector<ModelPart> parts;
    // A model of a thing (a rock, a plane) fills this box around its origin and is stretched to
    // its object's box or sphere collider, so what is drawn is what a shot hits; without one it
    // fills the object's own unit cube, as a plain box would. Zero: people, drawn at their own
    // size from the object's origin (their feet).
    glm::vec3 extent{0.0f};
    // A gun's muzzle, where its flash shows, in the model's frame.
    glm::vec3 muzzle{0.0f};
    // The unit-cube matrix of each part in the model's frame at rest, and in its bone's frame,
    // worked out once.
    std::vector<glm::mat4> restParts;
    std::vector<glm::mat4> boneParts;
    // The box around the parts hung on each bone, in that bone's frame: [0] the root's, [i + 1]
    // bone i's. What is drawn is bounded bone by bone.
    std::vector<ModelBounds> boneBounds;
};

// How far the object's clips are: each swing is sin(2 pi (phase + bone's phase)) times weight.
struct ModelPose {
    float runPhase = 0.0f, runWeight = 0.0f;
    float idlePhase = 0.0f, idleWeight = 0.0f;
};

} // namespace platform
