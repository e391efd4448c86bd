#include "controls/SwitchWeapon.hpp"

namespace game {

void SwitchWeapon::describe(platform::FieldVisitor& v) {
    v.required("weapon1", weapon1);
    v.required("weapon2", weapon2);
    v.required("weaponButton", weaponButton);
    v.required("button1", button1);
    v.required("button2", button2);
}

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
        OnStart();
    }
}

} // namespace game

using game::SwitchWeapon;
FS_REGISTER_COMPONENT(SwitchWeapon, platform::op<&SwitchWeapon::OnStart>("OnStart"))
