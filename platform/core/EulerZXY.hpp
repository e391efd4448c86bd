#pragma once
// Euler angles turned in the order Z, then X, then Y (about the object's own axes as they turn:
// the rotation is Ry * Rx * Rz), in degrees. The engine's own eulerAngles() use X, Y, Z; code
// that names its angles in this other order converts through here.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The rotation that turns by z about Z, then x about X, then y about Y.
glm::quat fromEulerZXY(const glm::vec3& degrees);
// The angles of `rotation` in that order: x within [-90, 90], y and z within [-180, 180]. Where x
// is +-90 (y and z turn about one axis) z is 0 and y takes the whole turn.
glm::vec3 toEulerZXY(const glm::quat& rotation);

} // namespace platform
