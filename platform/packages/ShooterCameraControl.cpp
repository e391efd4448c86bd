/*
 * Registers the component through which ShooterFramework::findPlayerObject reaches the player.
 */
#include "platform/packages/ShooterCameraControl.hpp"

using platform::ShooterCameraControl;
FS_ENGINE_COMPONENT(ShooterCameraControl, "The shooter framework's main-camera controller; names the player")
