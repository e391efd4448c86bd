/*
 * Registers the readout; its header supplies only the font size and colour.
 */
#include "dressing/fpsDisplay.hpp"

using game::fpsDisplay;
FS_REGISTER_COMPONENT(fpsDisplay, "Large white frame-time readout")
