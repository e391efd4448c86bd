/*
 * Exposes a plane's list of cockpit cameras as a scene field and does no work of its own.
 */
#include "platform/packages/FlightIndicator.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void FlightIndicator::describe(FieldVisitor& v) {
    v.scene("cockpitCameras", cockpitCameras, "The cockpit camera objects");
}

} // namespace platform

using platform::FlightIndicator;
FS_ENGINE_COMPONENT(FlightIndicator, "A flight-kit plane's cockpit cameras, for the flight view")
