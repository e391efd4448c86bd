#pragma once
// The enemies' bullet-hit receiver. For now it holds only the kill-report gate that every
// receiver shares; the receiver itself (damage, death, the kill report) grows here later.

namespace game {

struct AS_BulletHiter {
    // Open: the next hit on an enemy is reported as a kill (and closes it). The objective tracker
    // opens it again three seconds after every report, and when a level's tracker starts, since a
    // pending re-opening leaves with its level. Process-wide, open at start.
    static bool chek;
};

} // namespace game
