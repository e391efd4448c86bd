#include "dressing/fpsDisplay.hpp"

using game::fpsDisplay;
FS_REGISTER_COMPONENT(fpsDisplay)
