/*
 * Registers envstart; the header holds its whole behaviour, run in onBegin.
 */
#include "dressing/envstart.hpp"

using game::envstart;
FS_REGISTER_COMPONENT(envstart, "Places a copy of a scenery template where it stands when the scene starts")
