#include "platform/core/LogicComponent.hpp"

#include <string>

#include "platform/Engine.hpp"

namespace platform {

namespace {
SceneObject& detachedObject() {
    static SceneObject object("(missing)");
    return object;
}
} // namespace

void LogicComponent::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->activateComponent(*this);
    else
        object_->deactivateComponent(*this);
}

bool LogicComponent::isActiveAndEnabled() const {
    return object_ && enabled_ && !destroyed_ && object_->activeInHierarchy();
}

SceneObject& LogicComponent::object() const { return object_ ? *object_ : detachedObject(); }

Scene& LogicComponent::scene() const { return *object().scene(); }
Engine& LogicComponent::engine() const { return scene().engine(); }
GameClock& LogicComponent::clock() const { return engine().clock(); }
Log& LogicComponent::log() const { return engine().log(); }
void LogicComponent::log(std::string_view line) const { engine().log().write(line); }
SettingsStore& LogicComponent::store() const { return engine().store(); }
SceneManager& LogicComponent::scenes() const { return engine().scenes(); }
Random& LogicComponent::random() const { return engine().random(); }
Input& LogicComponent::input() const { return engine().input(); }

void LogicComponent::invoke(std::string_view operation, float delay) {
    if (!object_ || !object_->scene() || destroyed_) return;
    const Operation* op = type().findOperation(operation);
    if (!op) {
        log().write(std::string(type().name) + ": no operation named \"" + std::string(operation) + "\" to invoke");
        return;
    }
    scene().delayedCalls().schedule(*this, *op, clock().time() + GameClock::widen(delay));
}

void LogicComponent::startRoutine(StepRoutine routine) {
    if (!object_ || !object_->scene() || destroyed_) return;
    if (!live_) {
        log().write(std::string(type().name) + " on " + object_->path() +
                    ": a routine cannot start while the object is inactive");
        return;
    }
    scene().startRoutine(*this, std::move(routine));
}

} // namespace platform
