/*
 * Switches a component on and off and hands its delayed calls and routines to its scene, which
 * keeps them; requests from a component that is destroyed or in no scene are dropped.
 */
#include "platform/core/LogicComponent.hpp"

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/Log.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

SceneObject& LogicComponent::detachedObject() {
    // One object shared by every detached component, so a change made through one shows through
    // all.
    static SceneObject object("(missing)");
    return object;
}

void LogicComponent::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->scene()) object_->scene()->activityChanged();
    // On an inactive object only the flag changes; no activation or deactivation runs from here.
    if (!object_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->activateComponent(*this);
    else
        object_->deactivateComponent(*this);
}

bool LogicComponent::isActiveAndEnabled() const {
    return object_ && enabled_ && !destroyed_ && object_->activeInHierarchy();
}

Scene& LogicComponent::scene() const { return *object().scene(); }
void LogicComponent::log(std::string_view line) const { context_->log().write(line); }

void LogicComponent::invoke(std::string_view operation, float delay) {
    // Comes before any logging, because context_ is null until the component joins a scene.
    if (!object_ || !object_->scene() || destroyed_) return;
    const Operation* op = type().findOperation(operation);
    if (!op) {
        log().write(std::string(type().name) + ": no operation named \"" + std::string(operation) + "\" to invoke");
        return;
    }
    // The due time is absolute: at time 10, a delay of 2.5 gives 12.5.
    scene().delayedCalls().schedule(*this, *op, clock().time() + GameClock::widen(delay));
}

void LogicComponent::startRoutine(StepRoutine routine) {
    if (!object_ || !object_->scene() || destroyed_) return;
    // Tests live_, not enabled_, so a component enabled but not yet activated is refused too.
    if (!live_) {
        log().write(std::string(type().name) + " on " + object_->path() +
                    ": a routine cannot start while the object is inactive");
        return;
    }
    scene().startRoutine(*this, std::move(routine));
}

} // namespace platform
