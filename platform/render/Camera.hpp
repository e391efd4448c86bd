#pragma once
// A camera. Its pose is its object's transform; the main camera is the one tagged "MainCamera".

#include "platform/core/LogicComponent.hpp"

namespace platform {

class Camera : public LogicComponent {
    FS_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f; // vertical, degrees

    void describe(FieldVisitor& v) override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(Scene& scene);
};

} // namespace platform
