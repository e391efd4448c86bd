/*
 * Turns a request to destroy an object or component into an entry in its scene's schedule, due at
 * the current clock time plus the delay, so nothing is freed during the call.
 */
#include "platform/core/EngineContext.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/EngineService.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

EngineContext::EngineContext(const Parts& p)
    : clock_(p.clock), log_(p.log), random_(p.random), store_(p.store), scenes_(p.scenes), input_(p.input),
      app_(p.app), physics_(p.physics), ui_(p.ui), gui_(p.gui) {}

EngineContext::~EngineContext() = default;

void EngineContext::destroy(SceneObject* object, float delay) {
    if (!object || object->destroyed() || !object->scene()) return;
    object->scene()->scheduleDestroy(object, nullptr, clock_->time() + GameClock::widen(delay));
}

void EngineContext::destroy(LogicComponent* component, float delay) {
    // attached() has to be tested before scene() is used, because a component on no object would
    // reach for the scene of the shared detached one.
    if (!component || component->destroyed_ || !component->attached()) return;
    component->scene().scheduleDestroy(nullptr, component, clock_->time() + GameClock::widen(delay));
}

} // namespace platform
