#include "platform/physics/Physics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

#include <glm/geometric.hpp>

#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {

constexpr float kGroundProbe = 0.05f; // how far below a controller still counts as standing
constexpr float kGroundFacing = 0.5f; // surfaces whose normal rises more than this are ground (60 degrees)
constexpr int kResolvePasses = 4;
// A move's capsule overlapping something by less than this is where it should be: its ends, worked
// out from the object's position, can round below a surface by a hair however far it is pushed.
constexpr float kSettled = 1e-5f;
// Two volumes whose boxes are apart by more than this are apart, whatever the rounding of the
// contact's own arithmetic.
constexpr float kRounding = 0.01f;

// The grid's group of the colliders a body carries.
std::uintptr_t groupOf(const SceneObject* body) { return reinterpret_cast<std::uintptr_t>(body); }

// The ends of a controller's capsule core with its object at `pos`, as the capsule's Shape has them.
struct CoreEnds {
    glm::vec3 a, b;
    CoreEnds(const CharacterController::Stance& stance, const glm::vec3& pos)
        : a(pos + stance.offset - glm::vec3(0, stance.half, 0)), b(pos + stance.offset + glm::vec3(0, stance.half, 0)) {
    }
};

// The box of that capsule, as its Shape's bounds() make it.
Aabb capsuleBox(const CharacterController::Stance& stance, const glm::vec3& pos) {
    const CoreEnds e(stance, pos);
    return {glm::min(e.a, e.b) - glm::vec3(stance.radius), glm::max(e.a, e.b) + glm::vec3(stance.radius)};
}

// contact() of that capsule (whose box is `box`) and `other`; on a ground, the walker's every
// step, without laying out the capsule's Shape, and on a relief with the slope it last stood on.
std::optional<Contact> stanceContact(const CharacterController::Stance& stance, const glm::vec3& pos, const Aabb& box,
                                     const Shape& other, HeightField::Patch& relief) {
    if (other.kind != Shape::Kind::Ground) return contact(stance.at(pos), other);
    const CoreEnds e(stance, pos);
    return capsuleOnGround(box, e.a.y <= e.b.y ? e.a : e.b, stance.radius, other, relief);
}

// How a walker leaves a ground it sank into: straight up on a slope it can stand on, so it keeps
// its place; level, out of the hill, on a steeper one, so it cannot climb it and gravity slides it
// down.
glm::vec3 outOfGround(const Contact& c, float walkable) {
    if (c.normal.y >= walkable) return {0.0f, -c.distance / c.normal.y, 0.0f};
    const glm::vec3 level{c.normal.x, 0.0f, c.normal.z};
    const float across = glm::length(level);
    if (across < 1e-6f) return c.normal * -c.distance;
    return level / across * (-c.distance / across);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::shared_ptr<Collider> holdCollider(Collider* c) {
    return std::static_pointer_cast<Collider>(c->shared_from_this());
}

} // namespace

Physics::Physics() {
    colliders_.reserve(256);
    details_.reserve(256);
    rigidbodies_.reserve(64);
    live_.reserve(256);
    pairs_.reserve(128);
    exits_.reserve(32);
    events_.reserve(64);
    // Neighbours of one place: a crowd packed closer than these grows them once.
    candidates_.reserve(256);
    nearRuns_.reserve(256);
    near_.reserve(256);
    rayNear_.reserve(256);
}

void Physics::refresh(Scene& scene) {
    const std::size_t colliders = scene.colliders().size(), bodies = scene.rigidbodies().size();
    // A scene that took the place of a gone one may sit at its address: its colliders are not ours.
    const bool stale = !colliders_.empty() && details_.front().alive.expired();
    if (&scene == knownScene_ && !rescan_ && !stale && colliders >= knownColliders_ && bodies >= knownBodies_) {
        if (colliders > knownColliders_ || bodies > knownBodies_) scan(scene, knownColliders_, knownBodies_);
        knownColliders_ = colliders;
        knownBodies_ = bodies;
        return;
    }
    knownScene_ = &scene;
    knownColliders_ = colliders;
    knownBodies_ = bodies;
    rescan_ = false;
    startedOver_ = true;
    activeStale_ = true;
    gridValid_ = false;
    colliders_.clear();
    details_.clear();
    rigidbodies_.clear();
    movers_.clear();
    scan(scene, 0, 0);
}

void Physics::scan(const Scene& scene, std::size_t colliders, std::size_t bodies) {
    activeStale_ = true;
    const auto& newColliders = std::span(scene.colliders()).subspan(colliders);
    const auto& newBodies = std::span(scene.rigidbodies()).subspan(bodies);
    // A mover that joined an object changes what carries the colliders at and below it.
    for (LogicComponent* c : newColliders)
        if (c->hasPhysicsRole(LogicComponent::kController) && c->attached()) movers_.erase(&c->object());
    for (LogicComponent* c : newBodies)
        if (c->attached()) movers_.erase(&c->object());
    for (LogicComponent* c : newColliders) {
        auto* collider = static_cast<Collider*>(c);
        Known k;
        k.collider = collider;
        k.object = collider->attached() ? &collider->object() : nullptr;
        Detail d;
        d.alive = collider->weak_from_this();
        // The nearest carrier, as the collider sits now; bodyOf() checks it is still on.
        for (SceneObject* o = collider->attached() ? &collider->object() : nullptr; o && !d.mover; o = o->parent())
            for (LogicComponent* m : moversOn(*o)) {
                if (!d.mover) d.mover = m;
                if (!d.rigidbody && m->hasPhysicsRole(LogicComponent::kRigidbody))
                    d.rigidbody = static_cast<Rigidbody*>(m);
            }
        if (c->hasPhysicsRole(LogicComponent::kController))
            static_cast<CharacterController*>(c)->known_ = colliders_.size();
        colliders_.push_back(k);
        details_.push_back(std::move(d));
    }
    for (LogicComponent* c : newBodies) {
        auto* rb = static_cast<Rigidbody*>(c);
        rigidbodies_.emplace_back(rb, rb->weak_from_this());
    }
}

SceneObject* Physics::bodyOf(Known& k, Rigidbody** rigidbody) {
    Detail& d = detailOf(k);
    if (d.mover && d.mover->isActiveAndEnabled()) {
        *rigidbody = d.rigidbody && d.rigidbody->isActiveAndEnabled() ? d.rigidbody : nullptr;
        return &d.mover->object();
    }
    // Its first carrier is off, or it had none: look again (one further up may carry it now),
    // unless nothing was switched on or off and nothing above it moved or was hung elsewhere.
    const SceneObject* at = k.collider->attached() ? &k.collider->object() : nullptr;
    const std::uint64_t activity = at && at->scene() ? at->scene()->activityChanges() : 0;
    const std::uint32_t place = at ? at->transformChanges() : 0;
    if (activity != 0 && d.carrierActivity == activity && d.carrierPlace == place) {
        *rigidbody = d.carrierRigidbody;
        return d.carrier;
    }
    SceneObject* body = liveBodyOf(*k.collider);
    *rigidbody = nullptr;
    if (body)
        for (LogicComponent* m : moversOn(*body))
            if (m->hasPhysicsRole(LogicComponent::kRigidbody) && m->isActiveAndEnabled()) {
                *rigidbody = static_cast<Rigidbody*>(m);
                break;
            }
    d.carrier = body;
    d.carrierRigidbody = *rigidbody;
    d.carrierActivity = activity;
    d.carrierPlace = place;
    return body;
}

const std::vector<LogicComponent*>& Physics::moversOn(const SceneObject& object) const {
    auto [it, added] = movers_.try_emplace(&object);
    if (added)
        for (const auto& c : object.components())
            if (c->hasPhysicsRole(LogicComponent::kController) || c->hasPhysicsRole(LogicComponent::kRigidbody))
                it->second.push_back(c.get());
    return it->second;
}

SceneObject* Physics::liveBodyOf(const Collider& collider) const {
    if (!collider.attached()) return nullptr;
    for (SceneObject* o = &collider.object(); o; o = o->parent())
        for (LogicComponent* m : moversOn(*o))
            if (m->isActiveAndEnabled()) return o;
    return nullptr;
}

const Shape& Physics::shapeOf(Known& k) {
    Shape& shape = detailOf(k).shape;
    if (!isKept(k)) keep(k, shape);
    return shape;
}

Aabb Physics::boxOf(Known& k) {
    if (!isKept(k)) keep(k, detailOf(k).shape);
    return k.box;
}

bool Physics::isKept(Known& k) {
    if (!k.object) return false;
    const std::uint32_t changes = k.object->transformChanges();
    Collider::ShapeInputs inputs;
    const bool keepable = k.collider->shapeInputs(inputs);
    if (keepable && k.kept && k.changes == changes && std::memcmp(&inputs, &k.inputs, sizeof inputs) == 0) return true;
    k.kept = keepable;
    k.inputs = inputs;
    k.changes = changes; // working the volume out moves no count
    return false;
}

void Physics::keep(Known& k, Shape& shape) {
    const Collider& c = *k.collider;
    shape = c.worldShape();
    k.box = shape.bounds();
    k.placed = shape.kind != Shape::Kind::None;
    if (!k.object) k.kept = false;
}

void Physics::keepMoved(CharacterController& cc, const Shape& shape) {
    if (cc.known_ >= colliders_.size()) return;
    Known& k = colliders_[cc.known_];
    if (k.collider != &cc) return;
    k.kept = cc.shapeInputs(k.inputs);
    detailOf(k).shape = shape;
    k.box = shape.bounds();
    k.placed = shape.kind != Shape::Kind::None;
    k.changes = cc.object().transformChanges();
}

void Physics::ensureGrid(Scene& scene) {
    refresh(scene);
    if (gridValid_ && gridFrame_ == scene.engine().clock().frameCount()) return;
    gridFrame_ = scene.engine().clock().frameCount();
    gatherLive(scene);
    buildGrid();
}

void Physics::buildGrid() {
    // A handful of runs is looked through faster than a grid is laid out.
    gridded_ = runs_.size() >= kGridFrom;
    if (gridded_) {
        grid_.clear();
        // Items are the runs' first lives, each with how many lives it has: a search reads that
        // beside the box it tests, not the runs.
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const auto first = static_cast<std::size_t>(runs_[r].first);
            grid_.add(runs_[r].first, runs_[r].box, groupOf(runs_[r].body),
                      static_cast<std::uint32_t>(runEnd(r) - first));
        }
        grid_.build();
    }
    neighboured_ = false;
    ++gridBuilds_;
    drift_ = 0.0f;
    gridValid_ = true;
    gridKnown_ = colliders_.size();
}

void Physics::boundRuns() {
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        Aabb box = live_[static_cast<std::size_t>(runs_[r].first)].box;
        for (std::size_t i = static_cast<std::size_t>(runs_[r].first) + 1; i < runEnd(r); ++i)
            box = box.merged(live_[i].box);
        runs_[r].box = box;
    }
}

void Physics::findNeighbours() {
    if (!gridded_) return;
    bigRuns_.clear();
    grid_.forEachBig([&](const SpatialGrid::Entry& e) { bigRuns_.push_back(e); });
    std::sort(bigRuns_.begin(), bigRuns_.end(), [](const auto& x, const auto& y) { return x.item < y.item; });
    // b's box within a's reach: what withinReach() takes for a box a search may cover.
    auto near = [](const SpatialGrid::Entry& a, const SpatialGrid::Entry& b) {
        return (b.minX <= a.maxX + kNearReach) & (b.maxX >= a.minX - kNearReach) & (b.minZ <= a.maxZ + kNearReach) &
               (b.maxZ >= a.minZ - kNearReach);
    };
    nearPairs_.clear();
    // Room for a crowd: one packed closer grows them once, not whenever it reaches a new high.
    if (const std::size_t room = runs_.size() * 8; nearPairs_.capacity() < room) {
        nearPairs_.reserve(room);
        neighbours_.reserve(room);
    }
    neighboured_ = grid_.nearPairs([&](const SpatialGrid::Entry& a, const SpatialGrid::Entry& b) {
        if (a.group && near(a, b)) nearPairs_.push_back({a.item, &b}); // only bodies search
        if (b.group && near(b, a)) nearPairs_.push_back({b.item, &a});
    });
    if (!neighboured_) return;
    // Counting sort by the run's first live, as the grid lays out its cells: its count goes to
    // [first + 2], the running sums make [first + 1] where its list starts, and filling moves
    // that on to where the next one starts.
    neighbourStart_.assign(live_.size() + 2, 0);
    int* starts = neighbourStart_.data();
    for (const auto& p : nearPairs_) ++starts[p.first + 2];
    for (std::size_t i = 2; i < neighbourStart_.size(); ++i) starts[i] += starts[i - 1];
    neighbours_.resize(nearPairs_.size());
    for (const auto& [first, e] : nearPairs_)
        neighbours_[static_cast<std::size_t>(starts[first + 1]++)] = {e->minX, e->maxX,  e->minZ,      e->maxZ,
                                                                      e->item, e->extra, e->group != 0};
    // In list order.
    for (const Run& run : runs_)
        std::sort(neighbours_.data() + starts[run.first], neighbours_.data() + starts[run.first + 1],
                  [](const Neighbour& x, const Neighbour& y) { return x.first < y.first; });
}

bool Physics::withinReach(std::size_t r, const Aabb& box) const {
    const Aabb& own = runs_[r].box;
    return box.min.x >= own.min.x - kNearReach && box.max.x <= own.max.x + kNearReach &&
           box.min.z >= own.min.z - kNearReach && box.max.z <= own.max.z + kNearReach;
}

void Physics::livesAround(std::size_t r, const Aabb& box, int from, std::vector<int>& lives) {
    lives.clear();
    auto near = [&](float minX, float maxX, float minZ, float maxZ, int first, bool body) {
        return !((body && first < from) | (minX > box.max.x) | (maxX < box.min.x) | (minZ > box.max.z) |
                 (maxZ < box.min.z));
    };
    auto take = [&](float minX, float maxX, float minZ, float maxZ, int first, int count, bool body) {
        if (!near(minX, maxX, minZ, maxZ, first, body)) return;
        for (int i = first; i < first + count; ++i)
            if (live_[static_cast<std::size_t>(i)].box.overlaps(box)) lives.push_back(i);
    };
    auto takeNeighbour = [&](const Neighbour& n) {
        take(n.minX, n.maxX, n.minZ, n.maxZ, n.first, static_cast<int>(n.count), n.body);
    };
    const int first = runs_[r].first;
    const Neighbour* n = neighbours_.data() + neighbourStart_[static_cast<std::size_t>(first)];
    const Neighbour* end = neighbours_.data() + neighbourStart_[static_cast<std::size_t>(first) + 1];
    // The big runs and the neighbours, each in list order: merged.
    const std::uintptr_t own = groupOf(runs_[r].body);
    for (const SpatialGrid::Entry& big : bigRuns_) {
        for (; n != end && n->first < big.item; ++n) takeNeighbour(*n);
        if (big.group != own)
            take(big.minX, big.maxX, big.minZ, big.maxZ, big.item, static_cast<int>(big.extra), big.group != 0);
    }
    for (; n != end; ++n) takeNeighbour(*n);
}

void Physics::livesNear(const Aabb& box, const SceneObject* apart, std::vector<int>& lives) {
    lives.clear();
    auto take = [&](int first, int end) {
        for (int i = first; i < end; ++i)
            if (live_[static_cast<std::size_t>(i)].box.overlaps(box)) lives.push_back(i);
    };
    if (!gridded_) {
        for (std::size_t r = 0; r < runs_.size(); ++r)
            if (runs_[r].body != apart && runs_[r].box.overlaps(box)) take(runs_[r].first, static_cast<int>(runEnd(r)));
        return;
    }
    nearRuns_.clear();
    grid_.queryApart(box, groupOf(apart), [&](int first, std::uint32_t count) {
        nearRuns_.push_back(static_cast<std::uint64_t>(first) << 32 | count);
    });
    std::sort(nearRuns_.begin(), nearRuns_.end()); // runs are stretches of the list: in order, their lives are too
    for (const std::uint64_t run : nearRuns_) {
        const auto first = static_cast<int>(run >> 32);
        take(first, first + static_cast<int>(run & 0xffffffffu));
    }
}

// Every solid collider that is on and whose box, as of the frame's grid (grown by what it may
// have moved since), the ray enters within `limit`; read at each call, so a hit can shorten it.
template <class Visit>
void Physics::forEachRayCandidate(Scene& scene, const glm::vec3& origin, const glm::vec3& d, const float& limit,
                                  Visit&& visit) {
    // The grid's lists leave out what was off: they serve while nothing was switched on since.
    const bool cached =
        gridValid_ && gridFrame_ == scene.engine().clock().frameCount() && gridActivity_ == scene.activityChanges();
    auto consider = [&](std::size_t k) {
        const Known& known = colliders_[k];
        if (cached && k < gridKnown_ && known.live >= 0 &&
            !live_[static_cast<std::size_t>(known.live)].box.grown(moveMargin()).rayEntry(origin, d, limit))
            return;
        if (details_[k].alive.expired() || known.collider->isTrigger || !known.collider->isActiveAndEnabled()) return;
        visit(colliders_[k]);
    };
    if (!cached) {
        for (std::size_t k = 0; k < colliders_.size(); ++k) consider(k);
        return;
    }
    // The grid's colliders along the ray, those it does not hold, and those that came since; in
    // list order, as a walk of every collider meets them.
    rayNear_.clear();
    auto take = [&](int first, std::uint32_t count) {
        for (int i = first; i < first + static_cast<int>(count); ++i)
            rayNear_.push_back(live_[static_cast<std::size_t>(i)].known);
    };
    if (gridded_)
        grid_.queryRay(origin, d, limit, moveMargin(), take);
    else
        take(0, static_cast<std::uint32_t>(live_.size()));
    rayNear_.insert(rayNear_.end(), unplaced_.begin(), unplaced_.end());
    for (std::size_t k = gridKnown_; k < colliders_.size(); ++k) rayNear_.push_back(static_cast<int>(k));
    std::sort(rayNear_.begin(), rayNear_.end());
    for (int k : rayNear_) consider(static_cast<std::size_t>(k));
}

void Physics::step(Scene& scene) {
    if (delivering_) return;
    // Nothing to move or touch: the step costs nothing. What it knew is looked at afresh once
    // the scene has colliders or bodies.
    if (scene.colliders().empty() && scene.rigidbodies().empty() && pairs_.empty()) {
        rescan_ = true;
        return;
    }
    refresh(scene);
    dt_ = scene.engine().clock().deltaTime();
    ++stamp_;
    gatherLive(scene);
    integrate(dt_);
    gridFrame_ = scene.engine().clock().frameCount();
    buildGrid();
    findNeighbours();
    if (startedOver_) // only then can a side be gone
        std::erase_if(pairs_, [](const Pair& p) { return p.first.expired() || p.second.expired(); });
    startedOver_ = false;
    detect();
    deliver(exits_, EventKind::Exited);
    deliver(events_, EventKind::Entered);
    deliver(events_, EventKind::Hit);
    // They hold the colliders alive: let go, so what is destroyed can go.
    exits_.clear();
    events_.clear();
}

void Physics::listActive(const Scene& scene) {
    if (!activeStale_ && activeAt_ == scene.activityChanges()) return;
    activeStale_ = false;
    activeAt_ = scene.activityChanges();
    active_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Known& k = colliders_[i];
        k.live = -1;
        k.run = -1;
        if (!k.collider->isActiveAndEnabled()) continue;
        const Detail& d = details_[i];
        const bool carried = d.mover && d.mover->isActiveAndEnabled();
        active_.push_back({static_cast<int>(i), carried ? &d.mover->object() : nullptr,
                           carried && d.rigidbody && d.rigidbody->isActiveAndEnabled() ? d.rigidbody : nullptr});
    }
}

void Physics::gatherLive(const Scene& scene) {
    // What is on, and what carries it, stays so while the scene's activity count does: every
    // switch of a component or an object moves it.
    listActive(scene);
    gridActivity_ = activeAt_;
    live_.clear();
    runs_.clear();
    unplaced_.clear();
    for (const Active& a : active_) {
        Known& k = colliders_[static_cast<std::size_t>(a.known)];
        k.live = -1;
        k.run = -1;
        // Every one exists: a destruction makes the refresh before this start over.
        const Aabb box = boxOf(k);
        if (!k.placed) {
            unplaced_.push_back(a.known);
            continue;
        }
        SceneObject* body = a.body;
        Rigidbody* rb = a.rigidbody;
        if (!body) body = bodyOf(k, &rb); // its mover is off, or it had none
        k.live = static_cast<int>(live_.size());
        live_.push_back({k.collider, box, body, rb, a.known, k.collider->isTrigger});
        // A body's colliders come one after another: the grid holds each such run as one item
        // under the box around them all, a third of the items to lay out and look at in a crowd.
        if (body && !runs_.empty() && runs_.back().body == body)
            runs_.back().box = runs_.back().box.merged(box);
        else
            runs_.push_back({k.live, box, body});
        k.run = static_cast<int>(runs_.size()) - 1;
    }
}

void Physics::integrate(float dt) {
    bool reboxed = false;
    for (auto& [rb, alive] : rigidbodies_) {
        if (alive.expired() || !rb->isActiveAndEnabled()) continue;
        SceneObject& o = rb->object();
        if (rb->kinematic_) {
            const glm::vec3 p = o.position();
            rb->velocity_ = rb->tracked_ && dt > 0.0f ? (p - rb->lastPosition_) / dt : glm::vec3(0.0f);
            rb->approach_ = rb->velocity_;
            rb->lastPosition_ = p;
            rb->tracked_ = true;
            continue;
        }
        const glm::vec3 accel = (rb->gravity_ ? kGravity : glm::vec3(0.0f)) + rb->force_ * rb->inverseMass();
        rb->force_ = glm::vec3(0.0f);
        rb->velocity_ += accel * dt;
        // A bad force or a scripted NaN must not carry the body off to nowhere.
        if (!finite(rb->velocity_)) rb->velocity_ = glm::vec3(0.0f);
        rb->approach_ = rb->velocity_;
        o.translate(rb->velocity_ * dt);

        auto refreshShapes = [&] {
            reboxed = true;
            for (Live& l : live_)
                if (l.body == &o) l.box = shapeOf(colliders_[static_cast<std::size_t>(l.known)]).bounds();
        };
        refreshShapes();
        // Rest on what is solid and does not fall itself: push out, and lose the speed into it.
        bool hasSolid = false;
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            bool pushed = false;
            for (Live& mine : live_) {
                if (mine.body != &o || mine.trigger) continue;
                hasSolid = true;
                for (const Live& other : live_) {
                    if (other.body == &o || other.trigger) continue;
                    if (other.rigidbody && !other.rigidbody->kinematic_) continue;
                    if (!mine.box.overlaps(other.box)) continue;
                    const auto c = contact(shapeOf(mine), shapeOf(other));
                    if (!c || c->distance >= 0.0f) continue;
                    o.translate(c->normal * -c->distance);
                    const float into = glm::dot(rb->velocity_, c->normal);
                    if (into < 0.0f) rb->velocity_ -= c->normal * into;
                    refreshShapes();
                    pushed = true;
                }
            }
            if (!pushed) break;
        }
        if (!hasSolid) {
            // A body without colliders is a point that the terrain holds up.
            for (const Live& other : live_) {
                const Shape& g = shapeOf(other);
                glm::vec3 p = o.position();
                if (g.kind != Shape::Kind::Ground || p.x < g.minX || p.x > g.maxX || p.z < g.minZ || p.z > g.maxZ)
                    continue;
                const float surface = g.groundHeight(p.x, p.z);
                if (p.y >= surface) continue;
                p.y = surface;
                o.setPosition(p);
                rb->velocity_.y = std::max(rb->velocity_.y, 0.0f);
            }
        }
        rb->lastPosition_ = o.position();
        rb->tracked_ = true;
    }
    if (reboxed) boundRuns();
}

glm::vec3 Physics::bodyVelocity(const Live& live) const {
    if (live.rigidbody) return live.rigidbody->approach_;
    if (live.body)
        if (auto* cc = live.body->getComponent<CharacterController>()) return cc->velocity_;
    return glm::vec3(0.0f);
}

std::size_t Physics::pairSlot(const Collider* a, const Collider* b, bool trigger) const {
    const auto h = (reinterpret_cast<std::uintptr_t>(a) * 0x9E3779B97F4A7C15ull) ^
                   (reinterpret_cast<std::uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full) ^ (trigger ? 1u : 0u);
    return static_cast<std::size_t>(h >> 17) & pairMask_;
}

void Physics::indexPair(std::size_t i) {
    if (pairs_.size() * 2 > pairSlots_.size()) { // a crowd began more pairs than there was room for
        indexPairs();
        return;
    }
    const Pair& p = pairs_[i];
    for (std::size_t s = pairSlot(p.a, p.b, p.trigger);; s = (s + 1) & pairMask_)
        if (pairSlots_[s] < 0) {
            pairSlots_[s] = static_cast<int>(i);
            return;
        }
}

Physics::Pair* Physics::findPair(const Collider* a, const Collider* b, bool trigger) {
    for (std::size_t s = pairSlot(a, b, trigger);; s = (s + 1) & pairMask_) {
        const int i = pairSlots_[s];
        if (i < 0) return nullptr;
        Pair& p = pairs_[static_cast<std::size_t>(i)];
        if (p.a == a && p.b == b && p.trigger == trigger) return &p;
    }
}

void Physics::indexPairs() {
    // Room for twice the pairs there are, at half load; indexPair() makes more when a crowd
    // begins more.
    const std::size_t want = std::bit_ceil(std::max<std::size_t>(64, pairs_.size() * 4));
    // Memory for a pair a live collider, so a crowd that bumps into itself more than before
    // does not allocate in the middle of a frame; only what is used is cleared.
    if (const std::size_t room = std::bit_ceil(live_.size() * 4 + 64); pairSlots_.capacity() < room) {
        pairSlots_.reserve(room);
        pairs_.reserve(live_.size());
    }
    if (pairSlots_.size() != want) pairSlots_.resize(want);
    pairMask_ = want - 1;
    std::fill(pairSlots_.begin(), pairSlots_.end(), -1);
    for (std::size_t i = 0; i < pairs_.size(); ++i) indexPair(i);
}

void Physics::touch(std::size_t i, std::size_t j) {
    const Live& x = live_[i];
    const Live& y = live_[j];
    // Two movers are tested once, from the first of them.
    if (y.body && j < i) return;
    const bool trigger = x.trigger || y.trigger;
    const float reach = trigger ? 0.0f : kPartGap;
    if (!x.box.overlaps(y.box, reach)) return;
    auto c = contact(shapeOf(x), shapeOf(y), details_[static_cast<std::size_t>(x.known)].relief);
    if (!c || c->distance > reach) return;
    // The side created first hears first, so a run does not depend on where memory fell.
    const bool swap = y.collider->creationOrder() < x.collider->creationOrder();
    const Live& f = swap ? y : x;
    const Live& s = swap ? x : y;
    if (swap) c->normal = -c->normal;
    if (Pair* known = findPair(f.collider, s.collider, trigger)) {
        known->seen = stamp_;
        return;
    }
    if (!trigger && c->distance > kTouchGap) return;
    pairs_.push_back(
        {f.collider->weak_from_this(), s.collider->weak_from_this(), f.collider, s.collider, trigger, stamp_});
    indexPair(pairs_.size() - 1);
    events_.push_back({trigger ? EventKind::Entered : EventKind::Hit, holdCollider(f.collider),
                       holdCollider(s.collider), *c, bodyVelocity(f) - bodyVelocity(s)});
}

void Physics::detect() {
    events_.clear();
    exits_.clear();
    indexPairs();
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const SceneObject* body = runs_[r].body;
        if (!body) continue;
        // One look around all the colliders of a body. The nearby ones of other bodies, in list
        // order, so pairs are found as a walk of the whole list finds them (the box test in
        // touch() drops what only the others reach).
        const Aabb around = runs_[r].box.grown(kPartGap);
        if (neighboured_)
            livesAround(r, around, runs_[r].first, near_);
        else
            livesNear(around, body, near_);
        for (std::size_t i = static_cast<std::size_t>(runs_[r].first); i < runEnd(r); ++i)
            for (int j : near_) touch(i, static_cast<std::size_t>(j));
    }
    // What was in touch and is not now: parted, or one side disabled or deactivated.
    for (const Pair& p : pairs_)
        if (p.seen != stamp_ && p.trigger)
            exits_.push_back({EventKind::Exited, holdCollider(p.a), holdCollider(p.b), Contact{}, glm::vec3(0.0f)});
    std::erase_if(pairs_, [&](const Pair& p) { return p.seen != stamp_; });
}

void Physics::deliver(const std::vector<Event>& events, EventKind only) {
    delivering_ = true;
    for (const Event& e : events) {
        if (e.kind != only) continue;
        Collider& first = static_cast<Collider&>(*e.first);
        Collider& second = static_cast<Collider&>(*e.second);
        deliverSide(e.kind, first, second, Collision{&second, e.contact.point, e.contact.normal, e.relative});
        deliverSide(e.kind, second, first, Collision{&first, e.contact.point, -e.contact.normal, -e.relative});
    }
    delivering_ = false;
}

void Physics::deliverSide(EventKind kind, Collider& self, Collider& other, const Collision& collision) {
    auto notify = [&](SceneObject& target) {
        // Indexes, not iterators: a moment may add components (they wait for the next contact).
        const std::size_t count = target.components().size();
        for (std::size_t i = 0; i < count && i < target.components().size(); ++i) {
            LogicComponent* c = target.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            switch (kind) {
            case EventKind::Exited:
                c->onZoneExited(other);
                break;
            case EventKind::Entered:
                c->onZoneEntered(other);
                break;
            case EventKind::Hit: {
                Collision own = collision;
                c->onHit(own);
                break;
            }
            }
        }
    };
    SceneObject& at = self.object();
    notify(at);
    if (SceneObject* body = self.attachedBody(); body && body != &at) notify(*body);
}

void Physics::destroying(Scene& scene, SceneObject* object, LogicComponent* component) {
    // Ray casts and moves later in this frame must not reuse a list that still names it, nor
    // miss a collider added in its place.
    rescan_ = true;
    gridValid_ = false;
    if (delivering_ || pairs_.empty()) return;
    const bool running = scene.engine().clock().timeScale() > 0.0f;
    auto gone = [&](Collider* c) {
        return static_cast<LogicComponent*>(c) == component || (object && c->object().destroyed());
    };
    exits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // An expired side belongs to a scene that is gone; the next step drops it.
        if (it->first.expired() || it->second.expired() || (!gone(it->a) && !gone(it->b))) {
            ++it;
            continue;
        }
        if (it->trigger && running)
            exits_.push_back({EventKind::Exited, holdCollider(it->a), holdCollider(it->b), Contact{}, glm::vec3(0.0f)});
        it = pairs_.erase(it);
    }
    deliver(exits_, EventKind::Exited);
    exits_.clear();
}

std::optional<RaycastHit> Physics::raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance) {
    const float len = glm::length(direction);
    if (!finite(origin) || !finite(direction) || !(len > 1e-9f) || !(maxDistance >= 0.0f)) return std::nullopt;
    const glm::vec3 d = direction / len;
    refresh(scene);
    std::optional<RaycastHit> best;
    float limit = maxDistance;
    forEachRayCandidate(scene, origin, d, limit, [&](Known& k) {
        const Shape& shape = shapeOf(k);
        if (!shape.bounds().rayEntry(origin, d, limit)) return;
        const auto hit = platform::raycast(shape, origin, d, limit);
        if (!hit || (best && hit->distance >= best->distance)) return;
        best = RaycastHit{origin + d * hit->distance, hit->normal, hit->distance, k.collider};
        limit = hit->distance;
    });
    return best;
}

std::vector<RaycastHit> Physics::raycastAll(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!finite(origin) || !finite(direction) || !(len > 1e-9f) || !(maxDistance >= 0.0f)) return hits;
    const glm::vec3 d = direction / len;
    refresh(scene);
    const float limit = maxDistance;
    forEachRayCandidate(scene, origin, d, limit, [&](Known& k) {
        const Shape& shape = shapeOf(k);
        if (!shape.bounds().rayEntry(origin, d, maxDistance)) return;
        if (const auto hit = platform::raycast(shape, origin, d, maxDistance))
            hits.push_back({origin + d * hit->distance, hit->normal, hit->distance, k.collider});
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void Physics::gatherCandidates(const CharacterController& cc, const Aabb& sweep) {
    const SceneObject& self = cc.object();
    candidates_.clear();
    auto consider = [&](Known& k) {
        const Collider& c = *k.collider;
        if (c.isTrigger || !c.isActiveAndEnabled()) return;
        const Shape& shape = shapeOf(k);
        if (shape.kind == Shape::Kind::None) return;
        const Aabb box = shape.bounds();
        if (box.overlaps(sweep)) candidates_.push_back({&shape, box});
    };
    // In list order, as a walk of every collider would meet them; those that stood too far off
    // the way when the grid was made to have come onto it since need no closer look.
    const Aabb reachable = sweep.grown(moveMargin());
    // Its own ride along.
    const Known* own = cc.known_ < colliders_.size() ? &colliders_[cc.known_] : nullptr;
    if (neighboured_ && own && own->collider == &cc && own->run >= 0 &&
        withinReach(static_cast<std::size_t>(own->run), reachable))
        livesAround(static_cast<std::size_t>(own->run), reachable, -1, near_);
    else
        livesNear(reachable, &self, near_);
    for (int i : near_) {
        // Its own body's colliders ride along: told apart by what the grid holds, without a look
        // at the colliders themselves.
        const Live& l = live_[static_cast<std::size_t>(i)];
        if (l.body != &self && l.collider != &cc) consider(colliders_[static_cast<std::size_t>(l.known)]);
    }
    // Those that came since the grid (a spawner's copies in a crowd: every move meets them): their
    // carriers as the scan found them, without a look up the objects.
    Rigidbody* rb = nullptr;
    for (std::size_t k = gridKnown_; k < colliders_.size(); ++k) {
        Known& known = colliders_[k];
        if (gone(known) || known.collider == &cc || bodyOf(known, &rb) == &self) continue;
        consider(known);
    }
}

void Physics::drifted(CharacterController& cc, float distance) {
    if (cc.driftGrid_ != gridBuilds_) {
        cc.driftGrid_ = gridBuilds_;
        cc.drift_ = 0.0f;
    }
    cc.drift_ += distance; // the sum of the steps: never short of how far it is from the start
    drift_ = std::max(drift_, cc.drift_);
}

void Physics::moveController(CharacterController& cc, const glm::vec3& delta) {
    if (!cc.isActiveAndEnabled() || !cc.object().scene()) return;
    SceneObject& self = cc.object();
    if (!finite(delta)) {
        cc.log("CharacterController on " + self.path() + ": a move by a delta that is not a number was ignored");
        return;
    }
    Scene& scene = *self.scene();
    ensureGrid(scene);
    const glm::vec3 start = self.position();
    cc.relief_.forgetPoint(); // the terrain may have been rebuilt since the last move
    const CharacterController::Stance stance = cc.stance();
    if (!stance.attached) return;
    const float reach = stance.radius + kGroundProbe + kTouchGap;
    const float walkable = cc.walkableNormal();

    // Everything solid the capsule could meet on its way, as it stands now.
    const Aabb sweep = capsuleBox(stance, start).merged(capsuleBox(stance, start + delta)).grown(reach);
    gatherCandidates(cc, sweep);

    // Small steps, so a fast move cannot pass through something thinner than the capsule.
    const float stepLength = std::max(stance.radius * 0.5f, 0.05f);
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(delta) / stepLength)), 1, 64);
    const glm::vec3 part = delta / static_cast<float>(steps);
    glm::vec3 pos = start;
    bool below = false;
    for (int s = 0; s < steps; ++s) {
        pos += part;
        // Pushing out along each contact's normal keeps the part of the move along the surface.
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            bool pushed = false;
            for (const Candidate& other : candidates_) {
                // Boxes apart (by more than rounding) cannot overlap.
                const Aabb box = capsuleBox(stance, pos);
                if (!box.overlaps(other.box, kRounding)) continue;
                const auto c = stanceContact(stance, pos, box, *other.shape, cc.relief_);
                if (!c || c->distance >= -kSettled) continue;
                if (other.shape->kind == Shape::Kind::Ground) {
                    pos += outOfGround(*c, walkable);
                    if (c->normal.y >= walkable) below = true;
                } else {
                    pos += c->normal * -c->distance;
                    if (c->normal.y > kGroundFacing) below = true;
                }
                pushed = true;
            }
            if (!pushed) break;
        }
    }
    // Walking down a slope it can stand on, it keeps to the ground instead of stepping off into
    // the air at every frame.
    if (!below && cc.grounded_ && delta.y <= 0.0f) {
        const float horizontal = glm::length(glm::vec3(delta.x, 0.0f, delta.z));
        const float drop =
            horizontal * std::sqrt(std::max(1.0f - walkable * walkable, 0.0f)) / std::max(walkable, 1e-3f) +
            kGroundProbe;
        for (const Candidate& other : candidates_) {
            if (other.shape->kind != Shape::Kind::Ground) continue;
            const Aabb box = capsuleBox(stance, pos);
            const auto c = stanceContact(stance, pos, box, *other.shape, cc.relief_);
            if (!c || c->normal.y < walkable || c->distance <= 0.0f || c->distance / c->normal.y > drop) continue;
            pos.y -= c->distance / c->normal.y;
            below = true;
            break;
        }
    }
    if (pos != start) { // a unit standing still keeps its transform, so its colliders keep their volumes
        self.setPosition(pos);
        drifted(cc, glm::length(pos - start));
        if (!self.parent()) keepMoved(cc, stance.at(pos));
    }

    bool grounded = below;
    if (!grounded && delta.y <= 0.0f) {
        const Aabb box = capsuleBox(stance, pos);
        for (const Candidate& other : candidates_) {
            if (!box.overlaps(other.box, kGroundProbe + kRounding)) continue;
            const auto c = stanceContact(stance, pos, box, *other.shape, cc.relief_);
            const float facing = other.shape->kind == Shape::Kind::Ground ? walkable : kGroundFacing;
            if (c && c->distance <= kGroundProbe && c->normal.y >= facing) {
                grounded = true;
                break;
            }
        }
    }
    cc.grounded_ = grounded;
    const float dt = scene.engine().clock().deltaTime();
    cc.velocity_ = dt > 0.0f ? (pos - start) / dt : glm::vec3(0.0f);
}

} // namespace platform
