#pragma once
// The flight kit's indicator on a plane: the plane's cockpit cameras, which the flight view can
// switch between once they are added to it. Entries may be left unset.

#include <vector>

#include "platform/core/LogicComponent.hpp"
#include "platform/render/Camera.hpp"

namespace platform {

class FlightIndicator : public LogicComponent {
    FS_COMPONENT(FlightIndicator)
  public:
    std::vector<Ref<Camera>> cockpitCameras;

    void describe(FieldVisitor& v) override;
};

} // namespace platform
