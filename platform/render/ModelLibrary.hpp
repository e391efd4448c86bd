#pragma once
// The game's models, built in code once ("soldier", "officer", "plane", "rock", "tree", "house",
// "sandbag", "flag", "ramp", "crate", "wall"; the guns held in first person, "sniper", "rifle"
// and "pistol"; a hit's "puff" and the "mark" it leaves), and how an object shows one: where its bones and
// parts are this frame, and the box in the world that what is drawn fills. A renderer with no
// model (or one not in the library) is drawn as its plain shape; drawnBounds covers both.

#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "platform/render/Model.hpp"

namespace platform {

class Renderer;
class SceneObject;

class ModelLibrary {
  public:
    // That model, or null.
    static const Model* find(std::string_view name);
    static std::span<const Model> all();

    // The object's world matrix: position, rotation and its scale with its parents'.
    static glm::mat4 worldMatrix(const SceneObject& object);
    // The model's frame in the world for that object (its world matrix, fitted to its collider
    // for a model with an extent).
    static glm::mat4 modelFrame(const Model& model, const SceneObject& object);
    // How far the object's Run and Idle clips are (nothing plays: all zero).
    static ModelPose poseOf(const SceneObject& object);
    // Each bone's frame in the world; `out` holds model.bones.size() matrices.
    static void boneMatrices(const Model& model, const SceneObject& object, const ModelPose& pose,
                             std::span<glm::mat4> out);
    // The unit-cube matrix of one part (its unit shape placed in the world), given the bones'.
    static glm::mat4 partMatrix(const Model& model, std::size_t part, std::span<const glm::mat4> bones,
                                const glm::mat4& world);
    // Whether the object's children that bones follow all stand where the model has them at rest,
    // so the model can be drawn whole from the object's world matrix and its pose.
    static bool childrenAtRest(const Model& model, const SceneObject& object);

    // Where a renderer's drawing lies in the world this frame: its model's parts as posed, or its
    // plain shape (drawn around its object's collider centre, as the window draws it).
    static ModelBounds drawnBounds(const Renderer& renderer);
    static ModelBounds drawnBounds(const Model& model, const SceneObject& object);

    // The same drawing boxed in the renderer's own frame, so the box turns with it (a body lying
    // across the view is not boxed as the square around it): `frame` is the model's frame, or the
    // plain shape's matrix around the collider centre; `local` the box in that frame's units.
    // Empty when nothing is drawn.
    struct DrawnBox {
        const Model* model = nullptr; // null: the plain shape
        glm::mat4 frame{1.0f};
        ModelBounds local;
    };
    static DrawnBox drawnBox(const Renderer& renderer);

    // Bones a model may have (enough for a soldier and more).
    static constexpr std::size_t kMaxBones = 16;
};

} // namespace platform
