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
#include <unordered_map>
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
#include "platform/physics/SpatialGrid.hpp"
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
    // A collider of the scene, as of the last look: what every step reads of it. The rest of what
    // is known of it (its volume itself, its carriers) is its Detail, beside it in details_, so a
    // step's walk over a crowd reads a few lines where it would read the whole.
    struct Known {
        Collider* collider = nullptr;
        // Its object, or null for a collider on none: read beside the collider, not after it.
        const SceneObject* object = nullptr;
        // Its volume's box as last worked out, with the transform count of its object and the
        // fields it was worked out from.
        Aabb box;
        Collider::ShapeInputs inputs;
        std::uint32_t changes = 0;
        bool kept = false;
        bool placed = false; // its volume is one (not Shape::Kind::None), so the grid can hold it
        int live = -1;       // its entry in live_, while the grid holds it
        int run = -1;        // and the run of lives it belongs to
    };
    struct Detail {
        Shape shape;               // its volume, as last worked out
        HeightField::Patch relief; // the triangle of a relief under it at the last step's contact
        std::weak_ptr<LogicComponent> alive;
        LogicComponent* mover = nullptr; // the controller or rigid body that carried it when it was found
        Rigidbody* rigidbody = nullptr;  // the rigid body on that mover's object, if any
        // What carries it while that mover is off (or it had none), with the scene's activity
        // count and its object's transform count when that was looked up.
        SceneObject* carrier = nullptr;
        Rigidbody* carrierRigidbody = nullptr;
        std::uint64_t carrierActivity = 0;
        std::uint32_t carrierPlace = 0;
    };
    // A collider that was on when last listed, with what carries it while its mover stays on: while
    // nothing is switched on or off, neither changes.
    struct Active {
        int known;
        SceneObject* body;    // its mover's object; null while it has no mover on, to be looked up
        Rigidbody* rigidbody; // the rigid body on it, if that is on too
    };
    struct Live { // a collider taking part in this step; its volume is its Known's
        Collider* collider;
        Aabb box;
        SceneObject* body;
        Rigidbody* rigidbody;
        int known;    // its entry in colliders_
        bool trigger; // as it was when the step began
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

    // A hash of pairs_ by their two colliders, so a contact finds its pair without a walk.
    void indexPairs();
    void indexPair(std::size_t i);
    Pair* findPair(const Collider* a, const Collider* b, bool trigger);
    std::size_t pairSlot(const Collider* a, const Collider* b, bool trigger) const;
    void refresh(Scene& scene);
    // Takes in the scene's colliders and rigid bodies from these places in its lists on.
    void scan(const Scene& scene, std::size_t colliders, std::size_t bodies);
    // The character controllers and rigid bodies on an object, in its component order. Each
    // object's components are walked once and kept until a component joins it or any leaves the
    // scene, so finding what carries a collider stays linear however many share an object.
    const std::vector<LogicComponent*>& moversOn(const SceneObject& object) const;
    // Collider::attachedBody() from moversOn: the nearest object up from it with a live mover.
    SceneObject* liveBodyOf(const Collider& collider) const;
    // The grid and live_ of this frame, made now if the physics step has not made them.
    void ensureGrid(Scene& scene);
    void buildGrid();
    SceneObject* bodyOf(Known& k, Rigidbody** rigidbody);
    Detail& detailOf(const Known& k) { return details_[static_cast<std::size_t>(&k - colliders_.data())]; }
    bool gone(const Known& k) { return detailOf(k).alive.expired(); }
    // The collider's volume now: the kept one while nothing it is made of changed.
    const Shape& shapeOf(Known& k);
    // Its box: the kept volume's, without reading the volume, while it is kept.
    Aabb boxOf(Known& k);
    // Whether its kept volume is still its volume (if not, it takes the fields it is made of now),
    // and its volume worked out again into `shape`.
    bool isKept(Known& k);
    void keep(Known& k, Shape& shape);
    const Shape& shapeOf(const Live& l) const { return details_[static_cast<std::size_t>(l.known)].shape; }
    // After a move of a root to `shape`: the controller's kept volume, so the next look takes it.
    void keepMoved(CharacterController& cc, const Shape& shape);
    void integrate(float dt);
    // The colliders that are on, listed again only when the scene switched something on or off
    // or gained colliders: a level's scene holds every level, most of it switched off.
    void listActive(const Scene& scene);
    void gatherLive(const Scene& scene);
    void detect();
    // Live i (a collider of a body) against live j (of another body, or of none): a contact
    // begun or kept.
    void touch(std::size_t i, std::size_t j);
    // Where run r's lives end.
    std::size_t runEnd(std::size_t r) const {
        return r + 1 < runs_.size() ? static_cast<std::size_t>(runs_[r + 1].first) : live_.size();
    }
    // The runs' boxes again, after a body moved within the step.
    void boundRuns();
    // The lives of the frame's runs whose boxes overlap `box`, but for those `apart` carries, in list
    // order: found through the grid, or by a look through the runs when there is none.
    void livesNear(const Aabb& box, const SceneObject* apart, std::vector<int>& lives);
    // The same for a box around body run r that stays within its reach, from its neighbours; but
    // for the lives of other bodies listed before `from` (whose pairs with r are theirs to test).
    void livesAround(std::size_t r, const Aabb& box, int from, std::vector<int>& lives);
    // Whether `box` stays within run r's reach on the ground plane, so its neighbours cover it.
    bool withinReach(std::size_t r, const Aabb& box) const;
    // After the grid: each body run's neighbours.
    void findNeighbours();
    // Into candidates_: the solid colliders of other bodies whose volumes overlap `sweep`.
    void gatherCandidates(const CharacterController& cc, const Aabb& sweep);
    // Delivers the events of one kind, in the order they were found.
    void deliver(const std::vector<Event>& events, EventKind only);
    void deliverSide(EventKind kind, Collider& self, Collider& other, const Collision& collision);
    glm::vec3 bodyVelocity(const Live& live) const;
    template <class Visit>
    void forEachRayCandidate(Scene& scene, const glm::vec3& origin, const glm::vec3& d, const float& limit,
                             Visit&& visit);

    // What the last refresh saw. Colliders and bodies only join the end of the scene's lists; a
    // destruction (which may take any of them out) makes the next look start over.
    const Scene* knownScene_ = nullptr;
    std::size_t knownColliders_ = 0;
    std::size_t knownBodies_ = 0;
    bool rescan_ = true;
    bool startedOver_ = false; // a look started over since the last step dropped gone pairs

    // The colliders near a place, as they stood when the frame's grid was made. The moves of
    // character controllers since are followed, however far they go; a collider moved by other
    // means (the game setting a position) by up to kMoveMargin is still found. Colliders that
    // come into being after it are looked at one by one until the next grid; one switched on
    // after it is met from the next.
    static constexpr float kMoveMargin = 0.5f;
    // How far from where the grid has it a collider may be now.
    float moveMargin() const { return kMoveMargin + drift_; }
    // Since the grid was made: the longest way any controller's moves have carried it.
    void drifted(CharacterController& cc, float distance);
    // A body's run lists its neighbours: the runs of other bodies (and of none) whose boxes come
    // within kNearReach of its own on the ground plane as the grid has them, found in one walk of
    // the grid's cells. The step's contacts, and the frame's moves that do not look further than
    // that, read them instead of searching the grid. The grid holds each run in every cell within
    // half the reach (and a little for rounding), so such pairs always share a cell.
    static constexpr float kNearReach = 1.5f;
    struct Neighbour {                // a run as the grid holds it
        float minX, maxX, minZ, maxZ; // its box on the ground plane
        int first;                    // its first live
        std::uint32_t count : 31;
        std::uint32_t body : 1; // carried by a body
    };
    SpatialGrid grid_{8.0f, kNearReach * 0.5f + 0.05f};
    // Below this many runs there is no grid: searches look through the runs.
    static constexpr std::size_t kGridFrom = 48;
    bool gridded_ = false; // the grid holds this frame's runs
    // A run's, in list order: neighbours_[neighbourStart_[first]] up to [first + 1], by its first live.
    std::vector<int> neighbourStart_;
    std::vector<Neighbour> neighbours_;
    std::vector<std::pair<int, const SpatialGrid::Entry*>> nearPairs_; // a run's first live and a neighbour
    std::vector<SpatialGrid::Entry> bigRuns_; // runs the grid keeps aside for their size, in list order
    bool neighboured_ = false;                // the lists are the current grid's
    std::uint64_t gridBuilds_ = 0;
    float drift_ = 0.0f;
    std::uint64_t gridFrame_ = ~std::uint64_t{0};
    bool gridValid_ = false;
    std::size_t gridKnown_ = 0; // colliders_ entries the grid covers
    // The grid's items: runs of lives, each one body's colliders (or one collider of no body).
    struct Run {
        int first; // its first live; it ends where the next run begins
        Aabb box;  // around all of them
        const SceneObject* body;
    };
    std::vector<Run> runs_;
    std::vector<std::uint64_t> nearRuns_; // first live << 32 | how many
    std::vector<int> near_;
    std::vector<int> rayNear_;
    std::vector<int> unplaced_;      // colliders_ entries below gridKnown_ that are on and the grid does not hold
    std::vector<Active> active_;     // colliders_ entries that were on when last listed
    std::uint64_t activeAt_ = 0;     // the scene's activity count then
    bool activeStale_ = true;        // colliders came or went since
    std::uint64_t gridActivity_ = 0; // the scene's activity count when the grid was made
    std::vector<int> pairSlots_;
    std::size_t pairMask_ = 0;
    std::vector<Known> colliders_;
    std::vector<Detail> details_; // one a colliders_ entry
    mutable std::unordered_map<const SceneObject*, std::vector<LogicComponent*>> movers_;
    std::vector<std::pair<Rigidbody*, std::weak_ptr<LogicComponent>>> rigidbodies_;

    std::vector<Live> live_;
    std::vector<Pair> pairs_;
    std::vector<Event> exits_;
    std::vector<Event> events_;
    struct Candidate { // something solid a move may meet: a kept volume of colliders_
        const Shape* shape;
        Aabb box;
    };
    std::vector<Candidate> candidates_;
    std::uint64_t stamp_ = 0;
    float dt_ = 0.0f;
    bool delivering_ = false;
};

} // namespace platform
