/*
 * Registers a spinner whose turn scales with frame time, whatever the frame rate.
 */
#include "dressing/ObjectRotaion.hpp"

using game::ObjectRotaion;
FS_REGISTER_COMPONENT(ObjectRotaion, "Turns its object about its own y axis")
