/*
 * Registers imagerotate, whose tick and speed field come from SpinAboutZ.
 */
#include "dressing/imagerotate.hpp"

using game::imagerotate;
FS_REGISTER_COMPONENT(imagerotate, "Spins a menu image about its z axis")
