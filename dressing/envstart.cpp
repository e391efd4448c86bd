#include "dressing/envstart.hpp"

using game::envstart;
FS_REGISTER_COMPONENT(envstart)
