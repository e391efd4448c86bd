#pragma once
// The player's touch controls: each frame it reads the on-screen joystick's axes and buttons and
// four touch zones, and drives the sniper rig on its own object (look, walk, jump, shoot, zoom).
// It shows the zoom slider only while the scope is in, shows the shared bullet counter, and
// refuses a fire-button shot with no bullets left, putting up a notice for two seconds.

#include "controls/TouchScreenVal1.hpp"
#include "platform/Platform.hpp"
#include "platform/packages/SniperRig.hpp"
#include "platform/packages/VirtualJoystick.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class FPSInputControllerMobile : public platform::LogicComponent {
    FS_COMPONENT(FPSInputControllerMobile)
  public:
    // Lowered by the rig for every bolt-action shot, and by nothing else: it may go below zero.
    // Process-wide, 0 at start, kept across scene loads.
    static int bulletCount;

    TouchScreenVal1 touchMove;                         // kept up to date each frame (its direction is not used)
    TouchScreenVal1 touchAim;                          // kept up to date each frame, with drag fixing
    TouchScreenVal1 touchShoot;                        // a finger landing or resting here fires, whatever the count
    TouchScreenVal1 touchZoom;                         // a finger lifted here toggles the scope
    platform::Ref<platform::UISlider> slider;          // zoom level; shown exactly while zoomed
    platform::Ref<platform::SceneObject> bulletButton; // carries the on-screen fire button
    platform::Ref<platform::SceneObject> NoBullet;     // the "no bullets" notice, hidden at rest
    platform::Ref<platform::UIText> showBullet;        // shows bulletCount

    bool zoom = false; // the scope as this component has toggled it
    int lastvalue = 0; // the slider's whole value last applied to the zoom level

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onTick() override;

    // The notice's two seconds are up (a delayed call); the counter label stays hidden.
    void SetFalse();
    // Follows the slider with the current gun's zoom level, one step at a time.
    void changeZoom();
    // Switches the on-screen fire button on.
    void ActiveButton();

  private:
    void toggleZoom();
    void fireButton();

    platform::Ref<platform::SniperRig> rig_; // motor and gun handle, on this object
    platform::VirtualJoystick* sticks_ = nullptr;
    // The names it reads every frame, resolved when it is created.
    platform::InputId mouseX_, mouseY_, horizontal_, vertical_, jump_, fire1_, fire2_;
};

} // namespace game
