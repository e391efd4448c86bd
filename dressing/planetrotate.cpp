/*
 * Registers planetrotate, which adds no behaviour of its own to SpinAboutZ.
 */
#include "dressing/planetrotate.hpp"

using game::planetrotate;
FS_REGISTER_COMPONENT(planetrotate, "Spins a planet about its z axis")
