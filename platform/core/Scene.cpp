/*
 * Ties an object tree, owned through roots_, to flat lists of raw pointers that let a frame run
 * without walking the tree. Objects enter through addRoot, which attaches the subtree and, once
 * goLive has set live_, activates it. Activation queues components for runStartPhase, which begins
 * them in creation order and puts them on the moment lists. Removal is deferred: scheduleDestroy
 * notes a target and a due time, and carryOutDestructions later flags it, sweeps the raw pointers
 * and then lets go of the memory. That order matters, because the lists own nothing.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/EngineContext.hpp"
#include "platform/core/ObjectPath.hpp"
#include "platform/services/Log.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

Scene::Scene(EngineContext& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {
    // Room for ordinary frames, not a limit: a 65th entry simply reallocates.
    pendingBegin_.reserve(64);
    beginScratch_.reserve(64);
    routines_.reserve(32);
    walkComponents_.reserve(64);
    walkObjects_.reserve(64);
    destructions_.reserve(32);
}

Scene::~Scene() {
    // Everything goes: no list is worth keeping up to date one object at a time.
    tearingDown_ = true;
    // Routines first: their frames may hold handles into the objects.
    routines_.clear();
    for (auto& root : roots_) root->markDestroyed();
}

// Expects an object that is not in a scene yet, since attachTo would count and register it a
// second time. Attaching comes before activation because applyActivation does nothing without a
// scene.
SceneObject* Scene::addRoot(std::shared_ptr<SceneObject> object) {
    SceneObject* o = object.get();
    if (o->parent_) {
        o->relink(nullptr);
        o->refreshActive();
    }
    roots_.push_back(std::move(object));
    o->attachTo(this);
    if (live_ && o->activeInHierarchy()) o->applyActivation(true);
    return o;
}

SceneObject* Scene::find(std::string_view path) const { return findPath(roots_, path); }

namespace {
SceneObject* findNamed(const std::vector<std::shared_ptr<SceneObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        // Skipping a switched-off object skips its whole subtree, so testing activeSelf at each
        // level from the roots down amounts to being active in the hierarchy.
        if (o->destroyed() || !o->activeSelf()) continue;
        if (o->name() == name) return o.get();
        if (auto* f = findNamed(o->children(), name)) return f;
    }
    return nullptr;
}
} // namespace

SceneObject* Scene::findByName(std::string_view name) const { return findNamed(roots_, name); }

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto* o : tagIndex_.find(tag))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto* o : tagIndex_.find(tag))
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

TaggedObjects Scene::taggedObjects(std::string_view tag) const { return tagIndex_.find(tag); }

std::size_t Scene::countWithTag(std::string_view tag) const { return tagIndex_.countActive(tag); }

Asset* Scene::asset(AssetKind kind, std::string_view name) const {
    const auto& map = assets_[static_cast<int>(kind)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

// Adding a name that the kind already has returns the existing asset unchanged. The same name may
// exist under two kinds, as each has its own map.
Asset* Scene::addAsset(AssetKind kind, std::string name) {
    auto& map = assets_[static_cast<int>(kind)];
    if (auto it = map.find(name); it != map.end()) return it->second.get();
    std::unique_ptr<Asset> a;
    switch (kind) {
    case AssetKind::Clip:
        a = std::make_unique<AudioClip>();
        break;
    case AssetKind::Texture:
        a = std::make_unique<Texture>();
        break;
    case AssetKind::Material:
        a = std::make_unique<Material>();
        break;
    case AssetKind::Sky:
        a = std::make_unique<Sky>();
        break;
    case AssetKind::Font:
        a = std::make_unique<Font>();
        break;
    }
    a->name = name;
    return map.emplace(std::move(name), std::move(a)).first->second.get();
}

const Prefab* Scene::prefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

// A second prefab of the same name replaces the first inside its map node, so a pointer obtained
// from prefab() stays valid but then shows the new definition.
void Scene::addPrefab(Prefab prefab) {
    std::string key = prefab.name;
    prefabs_[key] = std::move(prefab);
}

void Scene::goLive() {
    live_ = true;
    // A copy, because moments run by the activation may add or remove roots. live_ is already set,
    // so a root added meanwhile is activated by addRoot itself.
    auto roots = roots_;
    for (auto& root : roots)
        if (root->activeSelf() && !root->destroyed()) root->applyActivation(true);
}

void Scene::registerObject(SceneObject& object) {
    ++objectCount_;
    tagIndex_.add(object);
}

void Scene::unregisterObject(SceneObject& object) {
    if (tearingDown_) return;
    --objectCount_;
    tagIndex_.remove(object);
}

bool Scene::admit(std::size_t objects, std::string_view templateName) {
    // The first test keeps the unsigned subtraction from wrapping. With a cap of 20000 and 19990
    // objects present, a copy of 10 passes (19990 <= 19990) and one of 11 is refused (19990 >
    // 19989).
    if (objects <= maxObjects_ && objectCount_ <= maxObjects_ - objects) return true;
    if (!capReported_) {
        capReported_ = true;
        engine_->log().write("the scene holds " + std::to_string(objectCount_) + " objects and may hold at most " +
                             std::to_string(maxObjects_) + ": a copy of " + std::string(templateName) +
                             " was not made, nor will any other copy be while it is full");
    }
    return false;
}

void Scene::retag(SceneObject& object, const std::string& oldTag) { tagIndex_.retag(object, oldTag); }

void Scene::activeChanged(SceneObject& object) {
    if (!tearingDown_) tagIndex_.activeChanged(object);
}

void Scene::registerComponent(LogicComponent& c) {
    c.order_ = engine_->nextCreationOrder();
    c.context_ = engine_;
    components_.push_back(&c);
    if (c.hasPhysicsRole(LogicComponent::kCollider)) colliders_.push_back(&c);
    if (c.hasPhysicsRole(LogicComponent::kRigidbody)) rigidbodies_.push_back(&c);
}

// The caller sets destroyed_ first: updateMoments and the later sweep both go by that flag. The
// moment lists are updated at once, the other lists when sweepDestroyed runs.
void Scene::unregisterComponent(LogicComponent& c) {
    if (tearingDown_) return;
    updateMoments(c);
    sweepDue_ = true;
}

// Works out membership afresh from the flags, so change live_, begun_ or destroyed_ before
// calling. A component that is live but has not begun is on none of the three lists.
void Scene::updateMoments(LogicComponent& c) {
    const bool takesPart = c.live_ && c.begun_ && !c.destroyed_;
    const ComponentType& type = c.type();
    auto place = [&](MomentList& list, bool in) {
        if (in)
            list.add(c);
        else
            list.remove(c);
    };
    place(ticks_, takesPart && type.ticks);
    place(lateTicks_, takesPart && type.lateTicks);
    place(guiDrawers_, takesPart && type.drawsGui);
}

void Scene::sweepDestroyed() {
    if (!sweepDue_) return;
    sweepDue_ = false;
    auto gone = [](const LogicComponent* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(colliders_, gone);
    std::erase_if(rigidbodies_, gone);
    std::erase_if(pendingBegin_, gone);
    delayedCalls_.dropWhere(gone);
    for (auto& e : routines_)
        if (e.owner->destroyed_) e.stopped = true;
}

void Scene::queueBegin(LogicComponent& c) {
    if (c.beginQueued_) return;
    c.beginQueued_ = true;
    pendingBegin_.push_back(&c);
}

void Scene::runStartPhase() {
    if (pendingBegin_.empty()) return;
    // What becomes ready during this phase begins in the next one.
    beginScratch_.swap(pendingBegin_);
    pendingBegin_.clear();
    // Cleared before any onBegin runs, so a component that is switched off before its turn can be
    // queued again when it comes back on.
    for (LogicComponent* c : beginScratch_) c->beginQueued_ = false;
    // Creation orders are unique, so a plain sort gives the stable order without stable_sort's buffer.
    std::sort(beginScratch_.begin(), beginScratch_.end(),
              [](const LogicComponent* a, const LogicComponent* b) { return a->order_ < b->order_; });
    for (std::size_t i = 0; i < beginScratch_.size(); ++i) {
        LogicComponent* c = beginScratch_[i];
        // Tested at its turn, not when queued, because an earlier onBegin may have switched this
        // one off. begun_ catches a component that was queued again during this phase and still
        // began in it.
        if (!c || c->destroyed_ || c->begun_ || !c->live_) continue;
        // Set before updateMoments, which reads it; the component is therefore on its moment lists
        // by the time onBegin runs.
        c->begun_ = true;
        updateMoments(*c);
        c->onBegin();
    }
    beginScratch_.clear();
}

void Scene::startRoutine(LogicComponent& owner, StepRoutine routine) {
    if (!owner.live_ || routine.done()) return;
    // Stored before its first step, so that stopRoutines can find it if that step switches the
    // owner off.
    routines_.push_back(RoutineEntry{&owner, std::move(routine)});
    // Runs to its first wait at once; the entry may move while it runs.
    std::size_t index = routines_.size() - 1;
    StepRoutine* r = &routines_[index].routine;
    r->resume(engine_->clock());
    (void)r;
}

// Marks entries without erasing them, since the call may come from inside a routine that is still
// running; sweepRoutines removes them afterwards.
void Scene::stopRoutines(const LogicComponent& owner) {
    for (auto& e : routines_)
        if (e.owner == &owner) e.stopped = true;
}

void Scene::resumeRoutines() {
    if (routines_.empty()) return;
    const GameClock& clock = engine_->clock();
    // Fixed before the loop: a routine started during this pass has already run to its first wait
    // and is not looked at again until the next pass. Entries are reached by index because such a
    // start may reallocate the list.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& e = routines_[i];
        if (e.stopped || !e.owner->live_ || !e.routine.ready(clock)) continue;
        routines_[i].routine.resume(clock);
    }
    sweepRoutines();
}

void Scene::sweepRoutines() {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped || e.routine.done(); });
}

// Holds weak handles, so scheduling does not prolong a life, and a target scheduled twice is
// destroyed once: the second entry finds it expired or already flagged.
void Scene::scheduleDestroy(SceneObject* object, LogicComponent* component, double due) {
    PendingDestroy d;
    if (object) d.object = object->weak_from_this();
    if (component) d.component = component->weak_from_this();
    d.due = due;
    destructions_.push_back(std::move(d));
}

void Scene::carryOutDestructions() {
    if (destructions_.empty()) return;
    const GameClock& clock = engine_->clock();
    for (std::size_t i = 0; i < destructions_.size();) {
        auto& d = destructions_[i];
        if (!clock.reached(d.due)) {
            ++i;
            continue;
        }
        auto object = d.object.lock();
        auto component = d.component.lock();
        // Erasing moves the next entry to i, so i stays put. For entries due, not due, due: the
        // first goes, the second is passed at index 0 and the third goes at index 1. Both handles
        // are locked beforehand because d does not outlive the erase.
        destructions_.erase(destructions_.begin() + static_cast<std::ptrdiff_t>(i));
        if (object && !object->destroyed()) destroyNow(*object);
        if (component && !component->destroyed_) destroyNow(*component);
    }
    sweepRoutines();
}

void Scene::destroyNow(SceneObject& object) {
    // Erasing from the owning list may drop the last other owner, and the object is still used
    // after that.
    std::shared_ptr<SceneObject> keep = object.shared_from_this();
    object.markDestroyed();
    sweepDestroyed();
    // Told while the object still hangs in its tree, flagged as destroyed and already swept from
    // the lists.
    engine_->destroying(*this, &object, nullptr);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(list, keep);
    object.relink(nullptr);
    object.refreshActive();
}

void Scene::destroyNow(LogicComponent& component) {
    std::shared_ptr<LogicComponent> keep = component.shared_from_this();
    // Both flags come before unregisterComponent and the sweep, which decide by them.
    component.live_ = false;
    component.destroyed_ = true;
    unregisterComponent(component);
    sweepDestroyed();
    engine_->destroying(*this, nullptr, &component);
    if (component.object_) std::erase(component.object_->components_, keep);
}

} // namespace platform
