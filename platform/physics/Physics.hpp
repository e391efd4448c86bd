#pragma once
// Colliders, contacts and ray casts of the scene (frame step 5), and the character controller's move.
//
// Each step, while the time scale is above 0:
//   1 dynamic rigid bodies fall and take their forces, then come to rest on the terrain and on
//     solid colliders; kinematic bodies get their velocity from how the game moved them
//   2 contacts are found from the positions as they are now, so a teleport shows at once; a pair
//     of colliders is tested only when one of them is carried by a mover (a character controller
//     or a rigid body on its object or an ancestor), never two colliders of the same mover
//   3 what changed is delivered to the enabled components of both objects (and of the mover's
//     object, when a collider sits below it): onZoneExited first, then onZoneEntered (a pair with
//     a trigger), then onHit (two solid colliders that begin to touch; no moment while they stay
//     in touch or when they part); each kind in the order the pairs were found, and within a
//     pair the collider created first hears first
//
// The engine's choice where a collider goes away while it overlaps a trigger: a collider that is
// disabled, or whose object is deactivated, produces an exit in the next step; a collider that is
// destroyed produces one at the end of the frame it is destroyed in, just before it goes, so the
// other side can still read its object's name and tag (none while the clock is stopped: such a
// contact is forgotten). The destroyed side itself gets no moment.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/Terrain.hpp"

namespace platform {

class Scene;
class SceneObject;
class LogicComponent;

class Physics {
  public:
    static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // Two solid colliders touch within this gap, and stay in touch until it grows past kPartGap.
    static constexpr float kTouchGap = 0.01f;
    static constexpr float kPartGap = 0.05f;

    Physics();

    // Frame step 5: moves the rigid bodies, finds what began and ended, delivers it.
    void step(Scene& scene);

    // The nearest hit of a ray against the solid (non-trigger) enabled colliders of active objects
    // and the terrain; a collider that the ray starts inside is not hit. Direction need not be unit.
    std::optional<RaycastHit> raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimited);
    // Every such hit, nearest first.
    std::vector<RaycastHit> raycastAll(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimited);

    // CharacterController::move.
    void moveController(CharacterController& controller, const glm::vec3& delta);
    // Scene calls this while it destroys an object or a component (already marked destroyed, not
    // yet freed): the exits of triggers it overlapped are delivered now.
    void destroying(Scene& scene, SceneObject* object, LogicComponent* component);

    // Pairs in touch or overlap as of the last step.
    std::size_t contactCount() const { return pairs_.size(); }

  private:
    struct Live { // a collider taking part in this step
        Collider* collider;
        Shape shape;
        Aabb box;
        SceneObject* body;
        Rigidbody* rigidbody;
        glm::vec3 velocity;
    };
    struct Pair { // two colliders in touch, first < second by address
        std::weak_ptr<LogicComponent> first, second;
        Collider* a;
        Collider* b;
        bool trigger;
        std::uint64_t seen;
    };
    enum class EventKind { Exited, Entered, Hit };
    struct Event {
        EventKind kind;
        std::shared_ptr<LogicComponent> first, second;
        Contact contact;    // normal from second toward first
        glm::vec3 relative; // first's velocity minus second's
    };

    void integrate(Scene& scene, float dt);
    void gatherLive(Scene& scene);
    void detect();
    // Delivers the events of one kind, in the order they were found.
    void deliver(const std::vector<Event>& events, EventKind only);
    void deliverSide(EventKind kind, Collider& self, Collider& other, const Collision& collision);
    glm::vec3 bodyVelocity(const Live& live) const;
    template <class Visit> static void forEachCollider(const Scene& scene, Visit&& visit);

    std::vector<Live> live_;
    std::vector<Pair> pairs_;
    std::vector<Event> exits_;
    std::vector<Event> events_;
    std::vector<Shape> candidates_;
    std::uint64_t stamp_ = 0;
    float dt_ = 0.0f;
    bool delivering_ = false;
};

} // namespace platform
