/*
 * Keeps a tree of objects consistent in three respects: transforms, activity and membership of a
 * scene. Transform setters store local values and record a change; world position and rotation are
 * derived from the parent chain by refreshWorld and cached against a change count. Activity
 * changes go in two steps: refreshActive first settles the flags of the whole subtree, then
 * applyActivation runs the components' moments, which may alter the tree again. Attaching
 * registers a subtree with the scene, and markDestroyed takes it out again without freeing
 * anything.
 */
#include "platform/core/SceneObject.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ObjectPath.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

namespace {

// glm's quaternion from Euler angles in radians, without working out the sine and cosine of an
// angle that is zero (they are exactly 0 and 1): the same numbers for a fraction of the work when
// an object turns about one axis.
glm::quat fromEuler(const glm::vec3& radians) {
    const glm::vec3 half = radians * 0.5f;
    // Negative zero is sent down the long way, because its sine is also negative zero and the
    // short form writes plain zeros. A turn of 90 degrees about y has a half angle of 45, giving w
    // = y = 0.7071.
    if (half.x == 0.0f && half.z == 0.0f && !std::signbit(half.x) && !std::signbit(half.z)) {
        float sine = 0.0f, cosine = 1.0f; // about y alone
        ::sincosf(half.y, &sine, &cosine);
        return {cosine, 0.0f, sine, 0.0f}; // w, x, y, z
    }
    glm::vec3 c(1.0f), s(0.0f);
    for (int i = 0; i < 3; ++i)
        if (half[i] != 0.0f || std::signbit(half[i])) {
            c[i] = std::cos(half[i]);
            s[i] = std::sin(half[i]);
        }
    glm::quat q;
    q.w = c.x * c.y * c.z + s.x * s.y * s.z;
    q.x = s.x * c.y * c.z - c.x * s.y * s.z;
    q.y = c.x * s.y * c.z + s.x * c.y * s.z;
    q.z = c.x * c.y * s.z - s.x * s.y * c.z;
    return q;
}

} // namespace

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The old tag is kept because the scene's index files objects by tag and needs it to find the
    // entry to move. Without a scene nothing is filed yet; attachTo does that later with the
    // current tag.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (scene_) scene_->retag(*this, old);
}

// Needs the parent's flag to be settled first, hence the walk from the top down. It stops where
// the result does not change: a child that is itself switched off stays inactive whatever its
// parent does, and so does all below it.
void SceneObject::refreshActive() {
    const bool now = active_ && (!parent_ || parent_->hierarchyActive_);
    if (now == hierarchyActive_) return;
    hierarchyActive_ = now;
    if (scene_) scene_->activeChanged(*this);
    for (auto& child : children_) child->refreshActive();
}

void SceneObject::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    const bool was = activeInHierarchy();
    active_ = active;
    refreshActive();
    const bool now = activeInHierarchy();
    // Under an inactive parent the object's own flag changes but its state in the hierarchy does
    // not, so no moment runs. When one does run, the flags of the whole subtree are already
    // settled.
    if (was != now && scene_ && scene_->live()) applyActivation(now);
}

void SceneObject::applyActivation(bool becameActive) {
    if (!scene_) return;
    // Walk a copy: a moment may add components or children. The copies go on the scene's walk
    // stacks (a nested walk pushes above ours and pops back), so a switch allocates nothing.
    auto& components = scene_->walkComponents_;
    // Positions are kept as indices, since a nested walk may grow the vector and move its storage.
    // The shared pointers in it keep each component alive during its own moment.
    const std::size_t firstComponent = components.size();
    components.insert(components.end(), components_.begin(), components_.end());
    const std::size_t endComponent = components.size();
    bool switchedOff = false;
    for (std::size_t i = firstComponent; i < endComponent; ++i) {
        if (becameActive && !activeInHierarchy()) { // a moment switched us off again
            switchedOff = true;
            break;
        }
        LogicComponent& c = *components[i];
        if (becameActive)
            activateComponent(c);
        else
            deactivateComponent(c);
    }
    // Popped on the early way out too, so that an outer walk finds the stack as it left it.
    components.resize(firstComponent);
    if (switchedOff) return;

    auto& children = scene_->walkObjects_;
    const std::size_t firstChild = children.size();
    children.insert(children.end(), children_.begin(), children_.end());
    const std::size_t endChild = children.size();
    for (std::size_t i = firstChild; i < endChild; ++i) {
        SceneObject& child = *children[i];
        // Tested at the child's turn: a moment may have switched it off or given it another parent
        // since the copy was made.
        if (child.active_ && child.parent_ == this) child.applyActivation(becameActive);
    }
    children.resize(firstChild);
}

// Brings a component up in stages: onCreated once in its life, even if it is disabled, then
// onActivated each time it becomes live, then a place in the queue for onBegin if it has not
// begun.
void SceneObject::activateComponent(LogicComponent& c) {
    if (c.destroyed_ || !scene_ || !scene_->live()) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreated();
        // onCreated may have switched the object off; the component then stays created but not
        // live.
        if (!activeInHierarchy()) return;
    }
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    scene_->updateMoments(c);
    c.onActivated();
    if (!c.begun_) scene_->queueBegin(c);
}

// begun_ is left set, so a component switched on again returns straight to its moment lists
// without a second onBegin. Its routines are stopped for good, not paused.
void SceneObject::deactivateComponent(LogicComponent& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (scene_) {
        scene_->updateMoments(c);
        scene_->stopRoutines(c);
    }
}

// Follows a change to the local rotation. plain_ marks an object with no turn and unit scale, for
// which converting a point is a single addition; the inverse rotation is worked out again when
// next needed.
void SceneObject::turned() {
    plain_ = localRotation_ == kNoTurn && localScale_ == glm::vec3(1.0f);
    inverseStale_ = true;
    moved();
}

// Changes the parent link but neither child list, which is the caller's job, as is refreshActive
// afterwards. The change count must move on, or a cached world position from the old parent could
// pass as current. With a count of 7 and a new parent at 10, ownChanges_ wraps to 4294967294 and
// the sum is 8.
void SceneObject::relink(SceneObject* parent) {
    const std::uint32_t before = transformChanges();
    parent_ = parent;
    // Unsigned and wrapping: the sum with the new parent's count comes to before + 1.
    ownChanges_ = before + 1u - (parent ? parent->transformChanges() : 0u);
}

void SceneObject::refreshWorld(std::uint32_t now) const {
    if (parent_) {
        // Comes first, because the parent's cached worldRotation_ is read directly below.
        parent_->keepWorld();
        // (Below a root that only moves, the sum transformPoint would make.)
        worldPosition_ = parent_->plain_ && !parent_->parent_ ? localPosition_ + parent_->localPosition_
                                                              : parent_->transformPoint(localPosition_);
        // Below an unturned parent the product is the object's own rotation; an unturned object
        // takes its parent's.
        worldRotation_ = parent_->worldRotation_ == kNoTurn ? localRotation_
                         : localRotation_ == kNoTurn        ? parent_->worldRotation_
                                                            : parent_->worldRotation_ * localRotation_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    worldAt_ = now;
}

void SceneObject::setPosition(const glm::vec3& world) {
    if (!parent_)
        localPosition_ = world;
    else if (parent_->plain_ && !parent_->parent_)
        localPosition_ = world - parent_->localPosition_; // what inverseTransformPoint would make
    else
        localPosition_ = parent_->inverseTransformPoint(world);
    moved();
}

void SceneObject::setRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Below a
    // parent turned 90 degrees about y, a world turn of 120 about y is stored as 30.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    turned();
}

// Angles are derived from the quaternion, so they may read back as a different triple for the same
// orientation than the one that was set.
glm::vec3 SceneObject::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void SceneObject::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(glm::radians(degrees))); }
glm::vec3 SceneObject::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void SceneObject::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = fromEuler(glm::radians(degrees));
    turned();
}

// Check: 90 degrees about y (w = y = 0.7071) gives uv * w = (0.5, 0, 0) and uuv = (0, 0, -0.5), so
// the result is (1, 0, 0).
glm::vec3 SceneObject::forward() const {
    // glm's rotation of (0, 0, 1), with the products by its zeros and ones left out.
    const glm::quat q = rotation();
    const glm::vec3 uv(q.y, -q.x, 0.0f);
    const glm::vec3 uuv(q.z * q.x, q.z * q.y, -(q.x * q.x) - q.y * q.y);
    return glm::vec3(0.0f, 0.0f, 1.0f) + (uv * q.w + uuv) * 2.0f;
}
glm::vec3 SceneObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::up() const {
    // glm's rotation of (0, 1, 0), with the products by its zeros and ones left out.
    const glm::quat q = rotation();
    const glm::vec3 uv(-q.z, 0.0f, q.x);
    const glm::vec3 uuv(q.y * q.x, -(q.z * q.z) - q.x * q.x, q.y * q.z);
    return glm::vec3(0.0f, 1.0f, 0.0f) + (uv * q.w + uuv) * 2.0f;
}

// The turn is multiplied on the right, so it is about the object's own axes as they stand now, not
// the parent's.
void SceneObject::rotate(const glm::vec3& localEulerDegrees) {
    const glm::vec3 radians = glm::radians(localEulerDegrees);
    const glm::quat turn = fromEuler(radians);
    if (turn.x == 0.0f && turn.z == 0.0f && !std::signbit(turn.x) && !std::signbit(turn.z)) {
        // About y alone: glm's product with the terms of the turn's zeros left out.
        const glm::quat p = localRotation_;
        localRotation_ = glm::quat(p.w * turn.w - p.y * turn.y, p.x * turn.w - p.z * turn.y,
                                   p.w * turn.y + p.y * turn.w, p.z * turn.w + p.x * turn.y);
    } else {
        localRotation_ = localRotation_ * turn;
    }
    turned();
}

// Scales, turns, then shifts, and repeats this at each ancestor. With scale 2, 90 degrees about y
// and position (5, 0, 0), the point (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (7, 0, 0).
glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    glm::vec3 p = plain_ ? local + localPosition_ : localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 SceneObject::transformDirection(const glm::vec3& local) const { return rotation() * local; }

// Undoes transformPoint in the opposite order, starting at the root: shift, turn, scale. An axis
// with scale 0 cannot be undone and yields 0 instead of a division by zero.
glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    if (plain_) return p - localPosition_;
    glm::vec3 s = localScale_;
    if (inverseStale_) {
        localInverse_ = glm::inverse(localRotation_);
        inverseStale_ = false;
    }
    glm::vec3 unrotated = localInverse_ * (p - localPosition_);
    return {s.x != 0 ? unrotated.x / s.x : 0.0f, s.y != 0 ? unrotated.y / s.y : 0.0f,
            s.z != 0 ? unrotated.z / s.z : 0.0f};
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Resolves one segment and recurses on the rest. An empty rest means the object itself, so "A/"
// finds the same as "A", and "." segments stay in place.
SceneObject* SceneObject::find(std::string_view path) {
    if (path.empty() || path == ".") return this;
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    SceneObject* at = head == "." ? this : findAmong(children_, head);
    if (!at || slash == std::string_view::npos) return at;
    return at->find(path.substr(slash + 1));
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read before the links change, since both depend on the old parent chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const bool was = activeInHierarchy();
    // Holds the object while it is in neither list; the old list may have been its sole owner.
    std::shared_ptr<SceneObject> self = shared_from_this();
    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(oldList, self);
    relink(parent);
    refreshActive();
    if (parent)
        parent->children_.push_back(self);
    else if (scene_)
        scene_->roots_.push_back(self);
    // Without keepWorld the local values stay as they are, so the object takes up the same pose
    // relative to its new parent.
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    const bool now = activeInHierarchy();
    if (was != now && scene_ && scene_->live()) applyActivation(now);
}

void SceneObject::setAsLastSibling() {
    auto* siblings = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!siblings) return; // a detached root has no siblings
    auto it = std::find_if(siblings->begin(), siblings->end(), [this](const auto& o) { return o.get() == this; });
    // Moves this one to the end and keeps the others in order: for A, B, C, D, calling it on B
    // gives A, C, D, B.
    if (it != siblings->end()) std::rotate(it, it + 1, siblings->end());
}

// For an object that is not in a scene yet, as attachTo registers the whole subtree without
// checking; setParent moves one that is already there.
SceneObject* SceneObject::addChild(std::shared_ptr<SceneObject> child) {
    SceneObject* c = child.get();
    c->relink(this);
    c->refreshActive();
    children_.push_back(std::move(child));
    if (scene_) {
        c->attachTo(scene_);
        if (scene_->live() && c->activeInHierarchy()) c->applyActivation(true);
    }
    return c;
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

LogicComponent* SceneObject::addComponent(std::shared_ptr<LogicComponent> component) {
    LogicComponent* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    if (scene_) {
        scene_->registerComponent(*c);
        // Before the scene is live the component is just registered; goLive activates it later
        // with the rest of its object.
        if (scene_->live() && activeInHierarchy()) activateComponent(*c);
    }
    return c;
}

// Climbs each component's chain of base types, so asking for a base name finds a derived
// component. Disabled ones count as well.
LogicComponent* SceneObject::findComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        for (const ComponentType* t = &c->type(); t; t = t->base)
            if (!c->destroyed_ && t->name == typeName) return c.get();
    return nullptr;
}

// Registers an object's own components before those of its children, which sets their creation
// order and with it the order in which they begin.
void SceneObject::attachTo(Scene* scene) {
    scene_ = scene;
    if (scene) scene->registerObject(*this);
    for (auto& c : components_)
        if (scene) scene->registerComponent(*c);
    for (auto& child : children_) {
        if (child->parent_ != this) {
            child->relink(this);
            child->refreshActive();
        }
        child->attachTo(scene);
    }
}

// Sets flags and leaves the tree links and memory alone, so the objects can still be reached until
// the caller lets go. The component flags come before unregisterComponent, which reads them.
void SceneObject::markDestroyed() {
    for (auto& child : children_) child->markDestroyed();
    for (auto& c : components_) {
        c->live_ = false;
        c->destroyed_ = true;
        if (scene_) scene_->unregisterComponent(*c);
    }
    if (scene_) scene_->unregisterObject(*this);
    destroyed_ = true;
}

} // namespace platform
