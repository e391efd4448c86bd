#include "platform/ComponentType.hpp"

namespace platform {

void registerEngineTypes(ComponentRegistry&) {}

} // namespace platform
