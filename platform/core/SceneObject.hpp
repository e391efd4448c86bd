#pragma once
// An object of a scene: name, tag, active flag, transform (local position, rotation, scale;
// parent and ordered children) and its components. Objects are owned by their parent, or by the
// scene for roots; the game holds them through Ref<SceneObject>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject() = default;
    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Its own flag, and whether it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return hierarchyActive_ && !destroyed_; }
    // Runs onCreated/onActivated for what becomes active, ends ticks and routines of what stops.
    void setActive(bool active);

    bool destroyed() const { return destroyed_; }
    Scene* scene() const { return scene_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

    // Transform. Local values are relative to the parent; world values account for every parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = q;
        turned();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        turned();
    }
    // Goes up whenever its place in the world may have changed (its own local transform, its
    // parent, or any parent's transform), so what is worked out from it (a collider's volume) can
    // be kept while the count stays the same. It is its own count plus its parent's: a change
    // touches only the object that changed, never what hangs below it.
    std::uint32_t transformChanges() const {
        std::uint32_t n = 0;
        for (const SceneObject* o = this; o; o = o->parent_) n += o->ownChanges_;
        return n;
    }
    // World position and rotation are worked out when first asked for after a change, and kept.
    glm::vec3 position() const {
        keepWorld();
        return worldPosition_;
    }
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const {
        keepWorld();
        return worldRotation_;
    }
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const; // world rotation in degrees
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 forward() const; // +z of the object, in the world
    glm::vec3 right() const;   // +x
    glm::vec3 up() const;      // +y
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const glm::vec3& localEulerDegrees);
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* root();
    // A descendant by path ("Canvas/PauseBtn", "Soldier(Clone)[2]"); "." is this object.
    SceneObject* find(std::string_view path);
    // Adds a new child (one not yet in any scene) at the end of the children.
    SceneObject* addChild(std::shared_ptr<SceneObject> child);
    // Moves it under `parent` (null: a root of its scene), keeping its world position.
    void setParent(SceneObject* parent, bool keepWorld = true);
    // Moves it to the end of its siblings (drawn last, over the others).
    void setAsLastSibling();
    // "Root/Child/Grandchild", for messages.
    std::string path() const;

    // Components.
    const std::vector<std::shared_ptr<LogicComponent>>& components() const { return components_; }
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* addComponent();
    LogicComponent* addComponent(std::shared_ptr<LogicComponent> component);
    LogicComponent* findComponent(std::string_view typeName) const;

  private:
    friend class Scene;
    friend class Engine;
    friend class LogicComponent;
    friend class TagIndex;

    void attachTo(Scene* scene);
    void applyActivation(bool becameActive);
    void activateComponent(LogicComponent& c);
    void deactivateComponent(LogicComponent& c);
    void markDestroyed();
    // Its local transform changed: the count goes up, for it and everything below it.
    void moved() { ++ownChanges_; }
    void turned(); // the same, after a change of its local rotation or scale
    // It now hangs below `parent` (null: a root). Its count goes past every value it had before,
    // whatever the new parent's count is, so nothing worked out below the old parent is kept.
    void relink(SceneObject* parent);
    // The world values, worked out again if the count moved since they were.
    void keepWorld() const {
        if (const std::uint32_t now = transformChanges(); worldAt_ != now) refreshWorld(now);
    }
    void refreshWorld(std::uint32_t now) const; // its parents' first; `now` is its count
    // Works out hierarchyActive_ again, and below it while that changes.
    void refreshActive();

    // What a moving object reads and writes every frame comes first, together: flags, count,
    // parent, transform, children.
    bool active_ = true;
    bool hierarchyActive_ = true; // it and every parent are active
    bool destroyed_ = false;
    mutable bool inverseStale_ = true;
    bool plain_ = true; // no local rotation, a scale of 1: a point goes through by the position alone
    std::uint32_t ownChanges_ = 0;
    mutable std::uint32_t worldAt_ = ~0u; // transformChanges() when the world values were worked out
    SceneObject* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    static constexpr glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::shared_ptr<SceneObject>> children_;
    Scene* scene_ = nullptr;
    mutable glm::quat localInverse_{1.0f, 0.0f, 0.0f, 0.0f}; // of localRotation_, when not stale
    std::vector<std::shared_ptr<LogicComponent>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::size_t tagSlot_ = 0; // where the scene's tag index keeps it
    bool tagCounted_ = false; // the tag index counts it as active
};

template <class T> T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (auto* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::addComponent() { return static_cast<T*>(addComponent(std::make_shared<T>())); }

template <ComponentClass T> FieldRef fieldRef(Ref<T>& v) {
    return {ComponentRefField{&v, T::staticType().name.data(),
                              [](void* p, SceneObject* object) {
                                  auto& ref = *static_cast<Ref<T>*>(p);
                                  T* found = object ? object->getComponent<T>() : nullptr;
                                  ref =
                                      found ? Ref<T>(std::static_pointer_cast<T>(found->shared_from_this())) : Ref<T>();
                                  return found != nullptr;
                              },
                              [](const void* p) -> LogicComponent* { return static_cast<const Ref<T>*>(p)->get(); },
                              [](void* p) { static_cast<Ref<T>*>(p)->reset(); }}};
}

// A handle to a component, for the game to keep.
template <class T> Ref<T> refTo(T* component) {
    return component ? Ref<T>(std::static_pointer_cast<T>(component->shared_from_this())) : Ref<T>();
}

} // namespace platform
