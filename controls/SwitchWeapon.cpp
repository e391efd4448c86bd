/*
 * Keeps one of two weapons active and puts the matching picture on the button. No flag holds the
 * choice: a tap asks weapon1 whether it shows, then goes to the other one.
 */
#include "controls/SwitchWeapon.hpp"

namespace game {

void SwitchWeapon::describe(platform::FieldVisitor& v) {
    v.required("weapon1", weapon1, "The first weapon");
    v.required("weapon2", weapon2, "The second weapon");
    v.required("weaponButton", weaponButton, "The button whose picture shows the weapon in hand");
    v.required("button1", button1, "Button picture for the first weapon");
    v.required("button2", button2, "Button picture for the second weapon");
}

// Sets both weapons and the picture outright, so the result is the same from whatever state it is
// called in.
void SwitchWeapon::OnStart() {
    weapon1->setActive(true);
    weapon2->setActive(false);
    weaponButton->texture = button1;
}

void SwitchWeapon::onTapReleased() {
    // Shown means shown on screen: a weapon1 under a hidden parent counts as not shown.
    if (weapon1->activeInHierarchy()) {
        weapon2->setActive(true);
        weapon1->setActive(false);
        weaponButton->texture = button2;
    } else {
        // Also taken when neither weapon shows, so a tap then brings back the first.
        OnStart();
    }
}

} // namespace game

using game::SwitchWeapon;
FS_REGISTER_COMPONENT(
    SwitchWeapon, "Swaps between two weapons when its button is tapped",
    platform::op<&SwitchWeapon::OnStart>("OnStart", "Shows the first weapon and its button picture, hides the second"))
