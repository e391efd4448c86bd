#include "platform/render/ModelLibrary.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/animation/Animation.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/MatrixProducts.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

void ModelBounds::add(const glm::vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    // std::min and std::max choose as glm's do, without glm's call through a function pointer for
    // each component.
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

namespace {

using Shape = ModelPartShape;

// Builds a model part by part; colours are plain sRGB-ish values.
struct Builder {
    Model m;
    explicit Builder(std::string name) { m.name = std::move(name); }

    int child(const char* name, glm::vec3 rest) {
        m.bones.push_back({name, -1, rest, {1, 0, 0}, 0, 0, 0, true});
        return static_cast<int>(m.bones.size()) - 1;
    }
    int limb(const char* name, int parent, glm::vec3 pivot, float run, float idle, float phase,
             glm::vec3 axis = {1, 0, 0}) {
        m.bones.push_back({name, parent, pivot, axis, run, idle, phase, false});
        return static_cast<int>(m.bones.size()) - 1;
    }
    Builder& part(Shape shape, int bone, glm::vec3 offset, glm::vec3 size, glm::vec3 color, float tint,
                  glm::vec3 rotation = glm::vec3(0.0f)) {
        m.parts.push_back({shape, bone, offset, size, rotation, color, tint});
        return *this;
    }
    // The part just added is left out of the coarser meshes (see ModelPart::detail).
    Builder& detail(std::uint8_t level) {
        m.parts.back().detail = level;
        return *this;
    }
};

glm::mat4 local(const glm::vec3& offset, const glm::vec3& rotation, const glm::vec3& size) {
    return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(glm::quat(glm::radians(rotation))) *
           glm::scale(glm::mat4(1.0f), size);
}

// Grows the box by the box `local` placed by `m`: its corners reach from its middle by each axis
// times its half size, either way.
void addBox(ModelBounds& b, const glm::mat4& m, const ModelBounds& local) {
    const glm::vec3 half = (local.max - local.min) * 0.5f;
    const glm::vec3 middle(product(m, glm::vec4(local.centre(), 1.0f)));
    const glm::vec3 reach =
        glm::abs(glm::vec3(m[0])) * half.x + glm::abs(glm::vec3(m[1])) * half.y + glm::abs(glm::vec3(m[2])) * half.z;
    b.add(middle - reach);
    b.add(middle + reach);
}

// The same for the unit cube `m` places.
void addCube(ModelBounds& b, const glm::mat4& m) {
    static const ModelBounds unit{glm::vec3(-0.5f), glm::vec3(0.5f), false};
    addBox(b, m, unit);
}

// Skin, boots, webbing and steel, shared by the people.
constexpr glm::vec3 kSkin{0.86f, 0.66f, 0.52f}, kBoot{0.13f, 0.11f, 0.09f}, kBelt{0.28f, 0.22f, 0.13f},
    kGun{0.11f, 0.11f, 0.12f}, kWhite{1.0f};

// A person: torso on the "Body" child (where the body collider is), head on "Head", legs and arms
// swinging from hips and shoulders. The uniform takes the renderer's tint.
Model person(const char* name, bool officer) {
    Builder b(name);
    const int body = b.child("Body", {0, 1.0f, 0});
    const int head = b.child("Head", {0, 1.85f, 0});
    const int hipL = b.limb("HipL", body, {-0.12f, -0.1f, 0}, 32, 0, 0);
    const int hipR = b.limb("HipR", body, {0.12f, -0.1f, 0}, 32, 0, 0.5f);
    const int armL = b.limb("ShoulderL", body, {-0.3f, 0.48f, 0}, 28, 3, 0.5f);
    const int armR = b.limb("ShoulderR", body, {0.3f, 0.48f, 0}, 28, 3, 0);
    b.part(Shape::Box, body, {0, 0.22f, 0}, {0.5f, 0.56f, 0.28f}, kWhite, 1)              // chest
        .part(Shape::Box, body, {0, -0.1f, 0}, {0.46f, 0.18f, 0.26f}, glm::vec3(0.8f), 1) // hips
        .detail(1)
        .part(Shape::Box, body, {0, 0.0f, 0}, {0.5f, 0.07f, 0.3f}, kBelt, 0) // belt
        .detail(1)
        .part(Shape::Box, body, {0, 0.56f, 0}, {0.16f, 0.12f, 0.16f}, kSkin, 0) // neck
        .detail(2);
    for (int hip : {hipL, hipR})
        b.part(Shape::Box, hip, {0, -0.42f, 0}, {0.18f, 0.8f, 0.2f}, glm::vec3(0.8f), 1)
            .part(Shape::Box, hip, {0, -0.85f, 0.04f}, {0.2f, 0.1f, 0.3f}, kBoot, 0)
            .detail(1);
    for (int arm : {armL, armR})
        b.part(Shape::Box, arm, {0, -0.28f, 0}, {0.14f, 0.58f, 0.16f}, glm::vec3(0.95f), 1)
            .part(Shape::Sphere, arm, {0, -0.62f, 0}, glm::vec3(0.12f), kSkin, 0)
            .detail(2);
    b.part(Shape::Sphere, head, {0, 0, 0}, {0.34f, 0.38f, 0.34f}, kSkin, 0);
    if (officer) {
        // A peaked cap and a pistol at the hip.
        b.part(Shape::Cylinder, head, {0, 0.16f, 0}, {0.38f, 0.1f, 0.38f}, glm::vec3(0.9f), 1)
            .detail(1)
            .part(Shape::Box, head, {0, 0.12f, 0.18f}, {0.3f, 0.03f, 0.14f}, kBoot, 0)
            .detail(2)
            .part(Shape::Box, body, {0.27f, -0.05f, 0.04f}, {0.06f, 0.2f, 0.14f}, kGun, 0)
            .detail(2);
    } else {
        // A helmet and a rifle across the chest.
        b.part(Shape::Sphere, head, {0, 0.08f, 0}, {0.42f, 0.28f, 0.44f}, {0.3f, 0.33f, 0.22f}, 0.25f)
            .detail(1)
            .part(Shape::Box, body, {0, 0.2f, 0.2f}, {0.9f, 0.07f, 0.06f}, kGun, 0, {0, 0, 32})
            .detail(1)
            .part(Shape::Box, body, {-0.14f, 0.08f, 0.2f}, {0.2f, 0.11f, 0.07f}, kBelt, 0, {0, 0, 32})
            .detail(2);
    }
    return b.m;
}

// A fighter facing +z, filling its 10 x 3 x 8 m collider: fuselage, wings, tail and a canopy.
Model plane() {
    // The pilot's eye (the cockpit camera, a metre up and a metre ahead of the middle) looks over
    // the canopy and down the nose.
    Builder b("plane");
    b.part(Shape::Cylinder, -1, {0, -0.45f, 0.2f}, {1.15f, 7.4f, 1.15f}, kWhite, 1, {90, 0, 0})  // fuselage
        .part(Shape::Sphere, -1, {0, -0.45f, 3.85f}, {1.0f, 1.0f, 1.6f}, glm::vec3(0.85f), 1)    // nose
        .part(Shape::Box, -1, {0, -0.6f, 0.3f}, {10.0f, 0.16f, 2.0f}, glm::vec3(0.9f), 1)        // wings
        .part(Shape::Box, -1, {0, -0.35f, -3.3f}, {3.6f, 0.12f, 1.1f}, glm::vec3(0.9f), 1)       // tailplane
        .part(Shape::Box, -1, {0, 0.45f, -3.35f}, {0.14f, 1.7f, 1.2f}, glm::vec3(0.85f), 1)      // fin
        .part(Shape::Sphere, -1, {0, 0.0f, 1.2f}, {0.75f, 0.65f, 1.7f}, {0.22f, 0.36f, 0.5f}, 0) // canopy
        .part(Shape::Box, -1, {-4.9f, -0.6f, 0.3f}, {0.2f, 0.2f, 2.0f}, {0.9f, 0.9f, 0.9f}, 0)   // wing tips
        .part(Shape::Box, -1, {4.9f, -0.6f, 0.3f}, {0.2f, 0.2f, 2.0f}, {0.9f, 0.9f, 0.9f}, 0)
        .part(Shape::Box, -1, {-2.6f, -0.55f, 0.5f}, {0.5f, 0.06f, 0.9f}, {0.85f, 0.2f, 0.18f}, 0) // roundels
        .part(Shape::Box, -1, {2.6f, -0.55f, 0.5f}, {0.5f, 0.06f, 0.9f}, {0.85f, 0.2f, 0.18f}, 0)
        .part(Shape::Cylinder, -1, {0, -0.45f, -3.95f}, {0.75f, 0.3f, 0.75f}, kGun, 0, {90, 0, 0}); // exhaust
    b.m.extent = {10.0f, 3.0f, 8.0f};
    return b.m;
}

// The scenery: each fits the unit cube of its object, so an object's scale sizes it.
Model rock() {
    Builder b("rock");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Sphere, -1, {0, 0, 0}, {1.0f, 0.8f, 0.9f}, kWhite, 1)
        .part(Shape::Sphere, -1, {0.22f, 0.12f, 0.1f}, {0.55f, 0.6f, 0.6f}, glm::vec3(0.9f), 1, {0, 30, 0})
        .part(Shape::Sphere, -1, {-0.2f, -0.05f, -0.15f}, {0.6f, 0.55f, 0.55f}, glm::vec3(1.1f), 1);
    return b.m;
}

Model tree() {
    Builder b("tree");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Cylinder, -1, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, {0.35f, 0.24f, 0.14f}, 0)
        .part(Shape::Sphere, -1, {0, 0.12f, 0}, {0.8f, 0.5f, 0.8f}, {0.25f, 0.45f, 0.2f}, 0.5f)
        .part(Shape::Sphere, -1, {0, 0.32f, 0}, {0.55f, 0.36f, 0.55f}, {0.3f, 0.52f, 0.24f}, 0.5f);
    return b.m;
}

Model house() {
    Builder b("house");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Box, -1, {0, -0.15f, 0}, {1.0f, 0.7f, 1.0f}, kWhite, 1)
        .part(Shape::Box, -1, {0, 0.3f, 0}, {1.08f, 0.2f, 1.08f}, {0.5f, 0.22f, 0.16f}, 0)
        .part(Shape::Box, -1, {0, 0.43f, 0}, {0.8f, 0.12f, 0.8f}, {0.45f, 0.2f, 0.15f}, 0)
        .part(Shape::Box, -1, {0, -0.3f, 0.5f}, {0.2f, 0.4f, 0.02f}, {0.25f, 0.17f, 0.1f}, 0)
        .part(Shape::Box, -1, {0.3f, -0.05f, 0.5f}, {0.18f, 0.16f, 0.02f}, {0.15f, 0.2f, 0.28f}, 0)
        .part(Shape::Box, -1, {-0.3f, -0.05f, 0.5f}, {0.18f, 0.16f, 0.02f}, {0.15f, 0.2f, 0.28f}, 0);
    return b.m;
}

Model sandbag() {
    Builder b("sandbag");
    b.m.extent = glm::vec3(1.0f);
    // Two courses of bags, the upper one half a bag along.
    for (int i = 0; i < 4; ++i)
        b.part(Shape::Sphere, -1, {-0.375f + 0.25f * static_cast<float>(i), -0.22f, 0}, {0.27f, 0.55f, 1.0f}, kWhite,
               1);
    for (int i = 0; i < 3; ++i)
        b.part(Shape::Sphere, -1, {-0.25f + 0.25f * static_cast<float>(i), 0.22f, 0}, {0.27f, 0.55f, 0.95f},
               glm::vec3(0.92f), 1);
    return b.m;
}

Model flag() {
    Builder b("flag");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Cylinder, -1, {0, 0, 0}, {0.04f, 1.0f, 0.04f}, {0.75f, 0.75f, 0.72f}, 0)
        .part(Shape::Box, -1, {0.25f, 0.32f, 0}, {0.48f, 0.3f, 0.02f}, kWhite, 1)
        .part(Shape::Sphere, -1, {0, 0.5f, 0}, glm::vec3(0.07f), {0.8f, 0.7f, 0.3f}, 0);
    return b.m;
}

Model ramp() {
    Builder b("ramp");
    b.m.extent = glm::vec3(1.0f);
    // A slab tilted up along +z, on a base.
    b.part(Shape::Box, -1, {0, 0, 0}, {1.0f, 0.12f, 1.1f}, kWhite, 1, {-24, 0, 0})
        .part(Shape::Box, -1, {0, -0.3f, 0.25f}, {0.96f, 0.4f, 0.5f}, glm::vec3(0.8f), 1);
    return b.m;
}

Model crate() {
    Builder b("crate");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Box, -1, {0, 0, 0}, glm::vec3(1.0f), kWhite, 1)
        .part(Shape::Box, -1, {0, 0, 0}, {1.02f, 0.12f, 1.02f}, glm::vec3(0.7f), 1)
        .part(Shape::Box, -1, {0, 0, 0}, {0.12f, 1.02f, 1.02f}, glm::vec3(0.7f), 1);
    return b.m;
}

Model wall() {
    Builder b("wall");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Box, -1, {0, -0.05f, 0}, {1.0f, 0.9f, 1.0f}, kWhite, 1)
        .part(Shape::Box, -1, {0, 0.45f, 0}, {1.04f, 0.1f, 1.1f}, glm::vec3(0.8f), 1);
    return b.m;
}

// Guns held in the player's right hand, seen from behind: x right, y up, z along the barrel,
// the origin at the grip; a gloved hand and a sleeve hold each.
constexpr glm::vec3 kSteel{0.16f, 0.17f, 0.19f}, kWood{0.42f, 0.27f, 0.14f}, kGlove{0.2f, 0.18f, 0.15f},
    kSleeve{0.3f, 0.33f, 0.24f};

void hand(Builder& b) {
    b.part(Shape::Box, -1, {0.0f, -0.03f, -0.01f}, {0.07f, 0.08f, 0.1f}, kGlove, 0)
        .part(Shape::Box, -1, {0.02f, -0.07f, -0.2f}, {0.09f, 0.09f, 0.32f}, kSleeve, 0, {8, 0, 0});
}

Model sniperGun() {
    Builder b("sniper");
    b.part(Shape::Box, -1, {0, 0.02f, 0.08f}, {0.05f, 0.07f, 0.46f}, kWood, 0)                       // stock and body
        .part(Shape::Box, -1, {0, 0.0f, -0.2f}, {0.045f, 0.11f, 0.2f}, kWood, 0)                     // butt
        .part(Shape::Cylinder, -1, {0, 0.04f, 0.6f}, {0.024f, 0.62f, 0.024f}, kSteel, 0, {90, 0, 0}) // barrel
        .part(Shape::Cylinder, -1, {0, 0.1f, 0.12f}, {0.05f, 0.3f, 0.05f}, kGun, 0, {90, 0, 0})      // scope
        .part(Shape::Cylinder, -1, {0, 0.1f, 0.28f}, {0.065f, 0.04f, 0.065f}, kGun, 0, {90, 0, 0})
        .part(Shape::Box, -1, {0, 0.066f, 0.12f}, {0.02f, 0.03f, 0.08f}, kSteel, 0)
        .part(Shape::Box, -1, {0.03f, 0.05f, 0.02f}, {0.03f, 0.015f, 0.015f}, kSteel, 0); // bolt
    hand(b);
    b.m.muzzle = {0, 0.04f, 0.92f};
    return b.m;
}

Model rifleGun() {
    Builder b("rifle");
    b.part(Shape::Box, -1, {0, 0.03f, 0.1f}, {0.06f, 0.09f, 0.42f}, kGun, 0)                         // receiver
        .part(Shape::Box, -1, {0, 0.035f, 0.38f}, {0.055f, 0.06f, 0.22f}, kSteel, 0)                 // handguard
        .part(Shape::Cylinder, -1, {0, 0.04f, 0.6f}, {0.022f, 0.26f, 0.022f}, kSteel, 0, {90, 0, 0}) // barrel
        .part(Shape::Box, -1, {0, -0.07f, 0.16f}, {0.04f, 0.14f, 0.07f}, kGun, 0, {-12, 0, 0})       // magazine
        .part(Shape::Box, -1, {0, 0.0f, -0.2f}, {0.045f, 0.1f, 0.22f}, kGun, 0)                      // stock
        .part(Shape::Box, -1, {0, 0.095f, 0.12f}, {0.02f, 0.04f, 0.03f}, kSteel, 0);                 // sight
    hand(b);
    b.m.muzzle = {0, 0.04f, 0.74f};
    return b.m;
}

Model pistolGun() {
    Builder b("pistol");
    b.part(Shape::Box, -1, {0, 0.05f, 0.06f}, {0.035f, 0.045f, 0.2f}, kGun, 0)                    // slide
        .part(Shape::Box, -1, {0, -0.01f, -0.01f}, {0.032f, 0.1f, 0.055f}, kSteel, 0, {15, 0, 0}) // grip
        .part(Shape::Box, -1, {0, 0.08f, 0.14f}, {0.008f, 0.012f, 0.01f}, kSteel, 0);             // sight
    hand(b);
    b.m.muzzle = {0, 0.05f, 0.17f};
    return b.m;
}

// A hit's puff (a few round clouds) and a mark left where it struck (a flat splash), each filling
// the unit cube of its object; the window grows and fades them with their age.
Model puff() {
    Builder b("puff");
    b.m.extent = glm::vec3(1.0f);
    b.part(Shape::Sphere, -1, {0, 0, 0}, glm::vec3(0.8f), kWhite, 1)
        .part(Shape::Sphere, -1, {0.2f, 0.15f, 0.1f}, glm::vec3(0.5f), glm::vec3(1.1f), 1)
        .part(Shape::Sphere, -1, {-0.18f, 0.1f, -0.12f}, glm::vec3(0.55f), glm::vec3(0.9f), 1);
    return b.m;
}

Model mark() {
    Builder b("mark");
    b.m.extent = glm::vec3(1.0f);
    // Flattened spheres: a splash and a smaller one beside it, lying on the ground.
    b.part(Shape::Sphere, -1, {0, 0, 0}, {1.0f, 0.02f, 1.0f}, kWhite, 1)
        .part(Shape::Sphere, -1, {0.3f, 0.004f, 0.15f}, {0.45f, 0.02f, 0.35f}, glm::vec3(0.8f), 1);
    return b.m;
}

std::vector<Model> build() {
    std::vector<Model> models = {person("soldier", false),
                                 person("officer", true),
                                 plane(),
                                 rock(),
                                 tree(),
                                 house(),
                                 sandbag(),
                                 flag(),
                                 ramp(),
                                 crate(),
                                 wall(),
                                 sniperGun(),
                                 rifleGun(),
                                 pistolGun(),
                                 puff(),
                                 mark()};
    for (Model& m : models) {
        std::array<glm::mat4, ModelLibrary::kMaxBones> rest{};
        for (std::size_t i = 0; i < m.bones.size(); ++i) {
            const ModelBone& bone = m.bones[i];
            const glm::mat4 parent = bone.parent < 0 ? glm::mat4(1.0f) : rest[static_cast<std::size_t>(bone.parent)];
            rest[i] = glm::translate(parent, bone.pivot);
        }
        m.boneBounds.resize(m.bones.size() + 1);
        for (const ModelPart& p : m.parts) {
            m.boneParts.push_back(local(p.offset, p.rotation, p.size));
            m.restParts.push_back((p.bone < 0 ? glm::mat4(1.0f) : rest[static_cast<std::size_t>(p.bone)]) *
                                  m.boneParts.back());
            addCube(m.boneBounds[static_cast<std::size_t>(p.bone + 1)], m.boneParts.back());
        }
    }
    return models;
}

const std::vector<Model>& models() {
    static const std::vector<Model> all = build();
    return all;
}

const SceneObject* childNamed(const SceneObject& object, const std::string& name) {
    for (const auto& c : object.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

float swing(const ModelBone& bone, const ModelPose& pose) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    float degrees = 0.0f;
    if (bone.runSwing != 0.0f && pose.runWeight > 0.0f)
        degrees += bone.runSwing * pose.runWeight * std::sin(kTurn * (pose.runPhase + bone.phase));
    if (bone.idleSwing != 0.0f && pose.idleWeight > 0.0f)
        degrees += bone.idleSwing * pose.idleWeight * std::sin(kTurn * (pose.idlePhase + bone.phase));
    return glm::radians(degrees);
}

// The unit cube fitted to a plain shape as drawn: a 1 m box, a sphere 1 m across, a capsule 2 m
// from end to end, a flat 1 m square.
glm::mat4 unitShape(RendererShape shape) {
    switch (shape) {
    case RendererShape::Capsule:
        return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 1.0f));
    case RendererShape::Plane:
        return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 1.0f));
    default:
        return glm::mat4(1.0f);
    }
}

// A plain shape is drawn around its object's collider centre (a soldier's body stands on its
// feet), else around the object.
glm::mat4 shapeFrame(const SceneObject& object) {
    glm::mat4 world = ModelLibrary::worldMatrix(object);
    if (const auto* body = object.getComponent<Collider>(); body && &body->type() != &Terrain::staticType())
        world = glm::translate(world, body->center);
    return world;
}

// The children of the object that its bones follow, one a bone (null: none), as found already;
// empty: looked up by name.
using Followed = std::span<const SceneObject* const>;

// Each bone's frame in the world, the model's frame in the world given.
void posedBones(const Model& model, const SceneObject& object, const ModelPose& pose, const glm::mat4& world,
                std::span<glm::mat4> out, Followed followed = {}) {
    const glm::vec3 scale = worldScale(object);
    for (std::size_t i = 0; i < model.bones.size() && i < out.size(); ++i) {
        const ModelBone& bone = model.bones[i];
        const glm::mat4& parent = bone.parent < 0 ? world : out[static_cast<std::size_t>(bone.parent)];
        if (bone.followsChild) {
            if (const SceneObject* c = i < followed.size() ? followed[i] : childNamed(object, bone.name)) {
                out[i] = product(product(translated(glm::mat4(1.0f), c->position()), glm::mat4_cast(c->rotation())),
                                 glm::scale(glm::mat4(1.0f), scale));
                continue;
            }
        }
        out[i] = translated(parent, bone.pivot);
        if (const float angle = swing(bone, pose); angle != 0.0f) out[i] = glm::rotate(out[i], angle, bone.axis);
    }
}

// The box around a model's parts as posed this frame, bone by bone, in the world, or in the frame
// `toFrame` takes the world to; `world` is the model's frame.
ModelBounds partsBounds(const Model& model, const SceneObject& object, const ModelPose& pose, const glm::mat4& world,
                        const glm::mat4* toFrame = nullptr, Followed followed = {}) {
    std::array<glm::mat4, ModelLibrary::kMaxBones> bones{};
    posedBones(model, object, pose, world, bones, followed);
    const glm::mat4 root = toFrame ? product(*toFrame, world) : world;
    ModelBounds b;
    for (std::size_t i = 0; i < model.boneBounds.size(); ++i) {
        const ModelBounds& local = model.boneBounds[i];
        if (local.empty) continue;
        addBox(b, i == 0 ? root : toFrame ? product(*toFrame, bones[i - 1]) : bones[i - 1], local);
    }
    return b;
}

// How far the clips are: the pose of ModelLibrary::poseOf.
ModelPose poseOfClips(const Animation* animation) {
    ModelPose pose;
    if (!animation || !animation->isActiveAndEnabled()) return pose;
    const float length = animation->clipLength > 0.0f ? animation->clipLength : 1.0f;
    for (const Animation::State& s : animation->states()) {
        if (!s.playing) continue;
        const float phase = s.time / length;
        if (s.name == "Run") {
            pose.runPhase = phase;
            pose.runWeight = s.weight;
        } else if (s.name == "Idle") {
            pose.idlePhase = phase;
            pose.idleWeight = s.weight;
        }
    }
    return pose;
}

bool samePose(const ModelPose& a, const ModelPose& b) {
    return a.runPhase == b.runPhase && a.runWeight == b.runWeight && a.idlePhase == b.idlePhase &&
           a.idleWeight == b.idleWeight;
}

// What drawnBox gives for a renderer showing `model` (null: its plain `shape`) on `object` in
// `pose` (read only for a model with bones).
ModelLibrary::DrawnBox drawnBoxOf(const Model* m, RendererShape shape, const SceneObject& object, const ModelPose& pose,
                                  Followed followed = {}) {
    ModelLibrary::DrawnBox box;
    if (m) {
        box.model = m;
        box.frame = ModelLibrary::modelFrame(*m, object);
        // A model without bones keeps the box of its parts in its frame.
        if (m->bones.empty()) {
            box.local = m->boneBounds[0];
            return box;
        }
        // An object scaled flat has no frame to box it in: the box in the world it is.
        if (std::fabs(glm::determinant(box.frame)) < 1e-12f) {
            box.local = partsBounds(*m, object, pose, box.frame, nullptr, followed);
            box.frame = glm::mat4(1.0f);
        } else {
            const glm::mat4 toFrame = glm::inverse(box.frame);
            box.local = partsBounds(*m, object, pose, box.frame, &toFrame, followed);
        }
        return box;
    }
    if (shape == RendererShape::None) return box;
    box.frame = shapeFrame(object);
    addCube(box.local, unitShape(shape));
    return box;
}

} // namespace

const Model* ModelLibrary::find(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const Model& m : models())
        if (m.name == name) return &m;
    return nullptr;
}

std::span<const Model> ModelLibrary::all() { return models(); }

glm::mat4 ModelLibrary::worldMatrix(const SceneObject& object) {
    // Turn, then each axis scaled, then moved: built straight, as it is asked for every frame.
    glm::mat4 m = glm::mat4_cast(object.rotation());
    const glm::vec3 scale = worldScale(object);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(object.position(), 1.0f);
    return m;
}

glm::mat4 ModelLibrary::modelFrame(const Model& model, const SceneObject& object) {
    const glm::mat4 world = worldMatrix(object);
    if (model.extent == glm::vec3(0.0f)) return world;
    const glm::vec3 extent = glm::max(model.extent, glm::vec3(1e-4f));
    if (const auto* box = object.getComponent<BoxCollider>())
        return glm::scale(glm::translate(world, box->center), box->size / extent);
    if (const auto* ball = object.getComponent<SphereCollider>())
        return glm::scale(glm::translate(world, ball->center), glm::vec3(ball->radius * 2.0f) / extent);
    return glm::scale(world, 1.0f / extent);
}

ModelPose ModelLibrary::poseOf(const SceneObject& object) { return poseOfClips(object.getComponent<Animation>()); }

void ModelLibrary::boneMatrices(const Model& model, const SceneObject& object, const ModelPose& pose,
                                std::span<glm::mat4> out) {
    posedBones(model, object, pose, modelFrame(model, object), out);
}

glm::mat4 ModelLibrary::partMatrix(const Model& model, std::size_t part, std::span<const glm::mat4> bones,
                                   const glm::mat4& world) {
    const ModelPart& p = model.parts[part];
    const glm::mat4& frame = p.bone < 0 ? world : bones[static_cast<std::size_t>(p.bone)];
    return frame * (part < model.boneParts.size() ? model.boneParts[part] : local(p.offset, p.rotation, p.size));
}

bool ModelLibrary::childrenAtRest(const Model& model, const SceneObject& object) {
    for (const ModelBone& bone : model.bones) {
        if (!bone.followsChild) continue;
        const SceneObject* c = childNamed(object, bone.name);
        if (!c) continue;
        const glm::vec3 d = c->localPosition() - bone.pivot;
        const glm::quat& q = c->localRotation();
        if (glm::dot(d, d) > 1e-6f || std::fabs(q.w) < 0.99999f) return false;
    }
    return true;
}

ModelBounds ModelLibrary::drawnBounds(const Model& model, const SceneObject& object) {
    return partsBounds(model, object, poseOf(object), modelFrame(model, object));
}

ModelBounds ModelLibrary::drawnBounds(const Renderer& renderer) {
    const SceneObject& object = renderer.object();
    if (const Model* m = find(renderer.model)) return drawnBounds(*m, object);
    ModelBounds b;
    if (renderer.shape != RendererShape::None) addCube(b, shapeFrame(object) * unitShape(renderer.shape));
    return b;
}

ModelLibrary::DrawnBox ModelLibrary::drawnBox(const Renderer& renderer) {
    const SceneObject& object = renderer.object();
    const Model* m = find(renderer.model);
    return drawnBoxOf(m, renderer.shape, object, m && !m->bones.empty() ? poseOf(object) : ModelPose{});
}

bool ModelLibrary::keep(const Renderer& renderer, KeptBox& kept) {
    using Fit = KeptBox::Fit;
    const SceneObject& object = renderer.object();
    const Scene* scene = object.scene();
    const std::uint64_t activity = scene ? scene->activityChanges() : 0;
    bool same = kept.valid_ && scene && activity == kept.activity_ && renderer.model == kept.name_;
    if (!same) {
        // The components the box reads, as modelFrame, shapeFrame and poseOf find them.
        kept.activity_ = activity;
        kept.name_ = renderer.model;
        kept.model_ = find(renderer.model);
        kept.fitter_ = nullptr;
        kept.fit_ = Fit::None;
        kept.animation_ = nullptr;
        if (const Model* m = kept.model_) {
            if (m->extent != glm::vec3(0.0f)) {
                if ((kept.fitter_ = object.getComponent<BoxCollider>()))
                    kept.fit_ = Fit::Box;
                else if ((kept.fitter_ = object.getComponent<SphereCollider>()))
                    kept.fit_ = Fit::Sphere;
            }
            if (!m->bones.empty()) kept.animation_ = object.getComponent<Animation>();
        } else if (const auto* body = object.getComponent<Collider>();
                   body && &body->type() != &Terrain::staticType()) {
            kept.fitter_ = body;
            kept.fit_ = Fit::Centre;
        }
    }
    const Model* m = kept.model_;
    const int shape = static_cast<int>(renderer.shape);
    const std::uint32_t moves = object.transformChanges();
    float fit[6] = {};
    switch (kept.fit_) {
    case Fit::Box: {
        const auto* box = static_cast<const BoxCollider*>(kept.fitter_);
        fit[0] = box->center.x, fit[1] = box->center.y, fit[2] = box->center.z;
        fit[3] = box->size.x, fit[4] = box->size.y, fit[5] = box->size.z;
        break;
    }
    case Fit::Sphere: {
        const auto* ball = static_cast<const SphereCollider*>(kept.fitter_);
        fit[0] = ball->center.x, fit[1] = ball->center.y, fit[2] = ball->center.z, fit[3] = ball->radius;
        break;
    }
    case Fit::Centre: {
        const auto* body = static_cast<const Collider*>(kept.fitter_);
        fit[0] = body->center.x, fit[1] = body->center.y, fit[2] = body->center.z;
        break;
    }
    case Fit::None:
        break;
    }
    same = same && shape == kept.shape_ && moves == kept.moves_ && std::equal(fit, fit + 6, kept.fitValues_);
    kept.shape_ = shape;
    kept.moves_ = moves;
    std::copy(fit, fit + 6, kept.fitValues_);
    const bool posed = m && !m->bones.empty();
    if (posed) {
        const ModelPose pose = poseOfClips(kept.animation_);
        same = same && samePose(pose, kept.pose_);
        kept.pose_ = pose;
        for (std::size_t i = 0; i < m->bones.size() && i < kept.children_.size(); ++i) {
            const ModelBone& bone = m->bones[i];
            const SceneObject* child = bone.followsChild ? childNamed(object, bone.name) : nullptr;
            const std::uint32_t childMoves = child ? child->transformChanges() : 0u;
            same = same && child == kept.children_[i] && childMoves == kept.childMoves_[i];
            kept.children_[i] = child;
            kept.childMoves_[i] = childMoves;
        }
    }
    if (same) return false;
    // The children its bones follow were just found: not looked up again.
    const Followed followed =
        posed ? Followed(kept.children_.data(), std::min(m->bones.size(), kept.children_.size())) : Followed();
    kept.box_ = drawnBoxOf(m, renderer.shape, object, posed ? kept.pose_ : ModelPose{}, followed);
    kept.valid_ = true;
    return true;
}

} // namespace platform
