#pragma once
// The base of every component: the lifecycle moments the engine calls, its enabled flag, its
// object, and the engine's services as the game reaches them.
//
// Moments, in the order an object meets them:
//   onCreated      once, when its object is first active in the hierarchy
//   onActivated    every time it becomes enabled on an active object (first right after onCreated)
//   onBegin        once, in the next frame's start phase
//   onTick         every frame while enabled on an active object
//   onLateTick     every frame, after every onTick and the timers
//   onDrawGui      every immediate-GUI pass (layout, event, repaint)
//   onZoneEntered / onZoneExited / onHit   physics contacts, while the clock runs
//   onTapReleased  a touch began and ended over its object
//   onShutdown     when the application quits (not on a scene load)

#include <memory>
#include <string_view>

#include "platform/core/ComponentType.hpp"
#include "platform/core/EngineContext.hpp"
#include "platform/core/Field.hpp"
#include "platform/core/Operation.hpp"
#include "platform/core/Ref.hpp"
#include "platform/time/StepRoutine.hpp"

namespace platform {

class SceneObject;
class Scene;
class Collider;
struct Collision;

class LogicComponent : public std::enable_shared_from_this<LogicComponent> {
  public:
    virtual ~LogicComponent() = default;

    virtual const ComponentType& type() const = 0;
    // Describes the component's fields; see Field.hpp.
    virtual void describe(FieldVisitor&) {}

    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onBegin() {}
    virtual void onTick() {}
    virtual void onLateTick() {}
    virtual void onDrawGui() {}
    virtual void onZoneEntered(Collider&) {}
    virtual void onZoneExited(Collider&) {}
    virtual void onHit(Collision&) {}
    virtual void onTapReleased() {}
    virtual void onShutdown() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    // onBegin has run (the immediate GUI waits for it, as ticks do).
    bool hasBegun() const { return begun_; }
    // Destroyed: it gets no moment any more and goes at the end of the frame.
    bool destroyed() const { return destroyed_; }

    // The object it sits on. A detached component (a stand-in for a missing one) has a detached object.
    SceneObject& object() const { return object_ ? *object_ : detachedObject(); }
    bool attached() const { return object_ != nullptr; }
    const void* objectData() const { return object_; } // for asking memory for it ahead; may be null
    Scene& scene() const;

    // The engine's services, as the game reaches them (set when it joins a scene).
    EngineContext& engine() const { return *context_; }
    GameClock& clock() const { return context_->clock(); }
    Log& log() const { return context_->log(); }
    void log(std::string_view line) const;
    SettingsStore& store() const { return context_->store(); }
    SceneManager& scenes() const { return context_->scenes(); }
    Random& random() const { return context_->random(); }
    Input& input() const { return context_->input(); }

    // Schedules one of this component's operations by name after `delay` game-time seconds.
    // An unknown name is a programming error: it is logged and nothing is scheduled.
    void invoke(std::string_view operation, float delay);
    // Starts a routine owned by this component; it runs until its first wait at once.
    void startRoutine(StepRoutine routine);

    std::uint64_t creationOrder() const { return order_; }

    // What the physics step looks for on an object, without asking every component its type.
    enum PhysicsRole : std::uint8_t { kCollider = 1, kRigidbody = 2, kController = 4 };
    bool hasPhysicsRole(PhysicsRole role) const { return (physicsRoles_ & role) != 0; }

  protected:
    // The physics classes' constructors say what they are.
    void addPhysicsRole(PhysicsRole role) { physicsRoles_ = static_cast<std::uint8_t>(physicsRoles_ | role); }

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class EngineContext;

    static SceneObject& detachedObject(); // what object() gives a component on none

    SceneObject* object_ = nullptr;
    EngineContext* context_ = nullptr;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false; // onCreated has run
    bool begun_ = false;   // onBegin has run
    bool live_ = false;    // onActivated has run and no deactivation since
    bool destroyed_ = false;
    bool beginQueued_ = false; // waits in the scene's next start phase
    std::uint8_t physicsRoles_ = 0;
};

template <ComponentClass T> FieldRef fieldRef(Ref<T>& v);

// The component as a T, or null. Look-ups by type run in frames: a final class that declares its
// own type is told by its descriptor, a compare instead of a dynamic_cast.
template <class T> T* componentAs(LogicComponent* c) {
    if constexpr (std::is_final_v<T> && std::is_same_v<decltype(&T::type), const ComponentType& (T::*)() const>)
        return &c->type() == &T::staticType() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

} // namespace platform
