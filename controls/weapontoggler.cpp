/*
 * Steps an index through a fixed number of entries and keeps just the matching icon active. The
 * arrows move the index by one and leave wrapping, logging and display to changer; the start shows
 * entry 0 directly and does not touch the index.
 */
#include "controls/weapontoggler.hpp"

#include <string>

namespace game {

void WeaponCycler::describe(platform::FieldVisitor& v) {
    v.scene("icons", icons, "The entries, one shown at a time");
    v.scene("i", i, "Index of the selected entry (the start shows entry 0 whatever it holds)");
}

void WeaponCycler::onBegin() { showOnly(0); }

void WeaponCycler::arrowforward() {
    ++i;
    changer();
}

void WeaponCycler::arrowbackward() {
    --i;
    changer();
}

// With three entries, going forward from 2 gives 3, which wraps to 0, and going back from 0 gives
// -1, which wraps to 2.
void WeaponCycler::changer() {
    if (i < 0)
        i = entries_ - 1;
    else if (i > entries_ - 1)
        i = 0;
    log("i = " + std::to_string(i));
    showOnly(i);
}

// If the selected entry has no icon, every present one is switched off: entry 3 with three icons
// shows nothing. Only the upper bound is tested, so callers must not pass a negative index.
void WeaponCycler::showOnly(int shown) {
    // A picker given fewer icons than it cycles through leaves the missing ones out.
    const int present = std::min(entries_, static_cast<int>(icons.size()));
    if (shown < present) icons[static_cast<std::size_t>(shown)]->setActive(true);
    for (int k = 0; k < present; ++k)
        if (k != shown) icons[static_cast<std::size_t>(k)]->setActive(false);
}

} // namespace game

using game::WeaponCycler;
using game::weapontoggler;
using game::weapontoggler1;
// Both pickers bind the same WeaponCycler methods, so a change there reaches both.
FS_REGISTER_COMPONENT(weapontoggler, "Weapon picker of three entries, stepped by arrow buttons",
                      platform::op<&WeaponCycler::arrowforward>("arrowforward", "Shows the next entry"),
                      platform::op<&WeaponCycler::arrowbackward>("arrowbackward", "Shows the previous entry"),
                      platform::op<&WeaponCycler::changer>("changer", "Wraps the index, logs it and shows that entry"))
FS_REGISTER_COMPONENT(weapontoggler1, "Weapon picker of four entries, stepped by arrow buttons",
                      platform::op<&WeaponCycler::arrowforward>("arrowforward", "Shows the next entry"),
                      platform::op<&WeaponCycler::arrowbackward>("arrowbackward", "Shows the previous entry"),
                      platform::op<&WeaponCycler::changer>("changer", "Wraps the index, logs it and shows that entry"))
