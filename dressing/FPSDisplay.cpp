#include "dressing/FPSDisplay.hpp"

using game::FPSDisplay;
FS_REGISTER_COMPONENT(FPSDisplay)
