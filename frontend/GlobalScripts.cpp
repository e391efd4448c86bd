/*
 * Defines the chosen-level index, starting at 0, and registers it as a static.
 */
#include "frontend/GlobalScripts.hpp"

#include "platform/services/StaticsRegistry.hpp"

namespace game {

int GlobalScripts::CurrLevelIndex = 0;

} // namespace game

using game::GlobalScripts;
FS_REGISTER_STATIC(GlobalScripts, CurrLevelIndex)
