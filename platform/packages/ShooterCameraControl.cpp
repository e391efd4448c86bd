#include "platform/packages/ShooterCameraControl.hpp"

using platform::ShooterCameraControl;
FS_ENGINE_COMPONENT(ShooterCameraControl)
