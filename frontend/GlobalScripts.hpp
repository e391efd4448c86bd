#pragma once
// Values the game keeps for the whole run of the process, across scene loads.

namespace game {

struct GlobalScripts {
    // The level chosen last: 0-9, 10-19, 20-29, 30-39 by mission group, 10 for free battle; the
    // level scene uses it modulo 10, the success dialog as a whole.
    static int CurrLevelIndex;
};

} // namespace game
