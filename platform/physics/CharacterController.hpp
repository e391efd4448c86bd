#pragma once
// Moves an object the way a walking body moves: move() slides it along the solid colliders and
// the terrain it meets instead of passing through them, and tells whether it stands on something.
// Its upright capsule (world y, whatever the object's rotation) is a solid collider of its own:
// it enters triggers, ray casts hit it, and other movers bump into it. The physics step never
// moves it; gravity is the game's business.

#include <cstdint>

#include "platform/physics/Collider.hpp"

namespace platform {

class CharacterController : public Collider {
    FS_COMPONENT(CharacterController)
  public:
    CharacterController() { addPhysicsRole(kController); }
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f; // degrees: the steepest ground it walks up; it slides down steeper

    // The least upward part of a ground's normal that it can stand on.
    float walkableNormal() const;

    void describe(FieldVisitor& v) override;
    Shape worldShape() const override;
    bool shapeInputs(ShapeInputs& out) const override;
    // The capsule as it would stand with the object at `objectPosition`.
    Shape shapeAt(const glm::vec3& objectPosition) const { return stance().at(objectPosition); }
    // Its measures as the object stands now, for trying it at many positions.
    struct Stance {
        bool attached = false;
        glm::vec3 offset{0.0f}; // from the object's position to the capsule's centre
        float half = 0.0f;      // from the centre to each end of the core
        float radius = 0.0f;
        Shape at(const glm::vec3& objectPosition) const {
            if (!attached) return {};
            const glm::vec3 c = objectPosition + offset;
            return Shape::capsule(c - glm::vec3(0, half, 0), c + glm::vec3(0, half, 0), radius);
        }
    };
    Stance stance() const;

    // Moves by `delta` (world units) now. Does nothing while disabled or inactive, or for a delta
    // that is not finite.
    void move(const glm::vec3& delta);
    // Whether the last move ended standing on ground (terrain, or a surface facing up).
    bool isGrounded() const { return grounded_; }
    // The last move's actual displacement over the frame's delta time.
    glm::vec3 velocity() const { return velocity_; }

  private:
    friend class Physics;
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    std::size_t known_ = 0; // where the physics last listed it; checked before use
    // How far its moves have carried it since the physics' grid numbered driftGrid_ was made.
    float drift_ = 0.0f;
    std::uint64_t driftGrid_ = 0;
    // The slope of the relief under it at its last move: it stays on one for many moves.
    HeightField::Patch relief_;
};

} // namespace platform
