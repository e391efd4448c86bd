/*
 * Registers the readout; FrameTimeReadout does the measuring and drawing.
 */
#include "dressing/FPSDisplay.hpp"

using game::FPSDisplay;
FS_REGISTER_COMPONENT(FPSDisplay, "Small dark-blue frame-time readout")
