#pragma once
// The game's models, built in code once ("soldier", "officer", "plane", "rock", "tree", "house",
// "sandbag", "flag", "ramp", "crate", "wall"; the guns held in first person, "sniper", "rifle"
// and "pistol"; a hit's "puff" and the "mark" it leaves), and how an object shows one: where its bones and
// parts are this frame, and the box in the world that what is drawn fills. A renderer with no
// model (or one not in the library) is drawn as its plain shape; drawnBounds covers both.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "platform/render/Model.hpp"

namespace platform {

class Animation;
class LogicComponent;
class Renderer;
class SceneObject;

class ModelLibrary {
  public:
    // Bones a model may have (enough for a soldier and more).
    static constexpr std::size_t kMaxBones = 16;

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

    // A renderer's drawn box kept from one look to the next, with what it was worked out from.
    class KeptBox {
      public:
        const DrawnBox& box() const { return box_; }

      private:
        friend class ModelLibrary;
        // What the object's components give the box, looked up again when the scene's activity
        // count moves (a component joined or left): the model, the collider the drawing is
        // fitted to or centred on, the clips that pose it.
        enum class Fit : std::uint8_t { None, Box, Sphere, Centre };
        std::uint64_t activity_ = 0;
        std::string name_;
        const Model* model_ = nullptr;
        const LogicComponent* fitter_ = nullptr;
        Fit fit_ = Fit::None;
        const Animation* animation_ = nullptr;
        // The values the box was worked out from.
        bool valid_ = false;
        int shape_ = 0;
        std::uint32_t moves_ = 0; // the object's transform count
        float fitValues_[6] = {};
        ModelPose pose_;
        std::array<const SceneObject*, kMaxBones> children_{};
        std::array<std::uint32_t, kMaxBones> childMoves_{};
        DrawnBox box_;
    };
    // Brings `kept` up to date with `renderer`: drawnBox(renderer) worked out again only when
    // something it comes from changed (the renderer's model or shape, the transform of its object
    // or of a parent, the collider it is fitted to, the pose of its clips, where the children its
    // bones follow stand, or the scene's components). True when it was worked out again.
    static bool keep(const Renderer& renderer, KeptBox& kept);
};

} // namespace platform
