#include "platform/physics/Physics.hpp"

namespace platform {

void Physics::step(Scene&) {}

} // namespace platform
