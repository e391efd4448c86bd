#pragma once
// Swaps between two weapons when its on-screen button is tapped, and gives the button the
// picture of the weapon now shown. Which weapon is active is the whole state.

#include "platform/Platform.hpp"
#include "platform/ui/GuiPicture.hpp"

namespace game {

class SwitchWeapon : public platform::LogicComponent {
    FS_COMPONENT(SwitchWeapon)
  public:
    platform::Ref<platform::SceneObject> weapon1;
    platform::Ref<platform::SceneObject> weapon2;
    platform::Ref<platform::GuiPicture> weaponButton;
    platform::Texture* button1 = nullptr; // the button while weapon1 is shown
    platform::Texture* button2 = nullptr; // the button while weapon2 is shown

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override;

    // Shows weapon1; nothing in the game calls it, a scene may bind it.
    void OnStart();
};

} // namespace game
