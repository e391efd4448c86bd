#pragma once
// The flight kit's view: the set of cameras it can switch between. Switching shows the chosen
// camera's object and hides the others of the set.

#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class FlightView : public LogicComponent {
    FS_COMPONENT(FlightView)
  public:
    std::vector<Ref<SceneObject>> cameras;
    int current = -1; // none chosen yet

    void describe(FieldVisitor& v) override;

    // Adds one camera to the set; one already in it is not added twice.
    void addCamera(SceneObject& camera);
    // The next camera of the set, wrapping.
    void NextCamera();
};

} // namespace platform
