#include "platform/ui/UiSystem.hpp"

namespace platform {

void UiSystem::dispatch(Scene&, const Input&) {}

} // namespace platform
