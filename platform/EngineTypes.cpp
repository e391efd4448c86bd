/*
 * Hands the static type of each built-in component to the registry passed in, one add per class.
 * registerEngineTypes keeps no state and checks nothing, so a second call passes the same 46 types
 * again. Components of the game itself are not listed: successout, for one, uses
 * FS_REGISTER_COMPONENT in its own source. A new engine component needs its header included above
 * and its own line in the list below, or this function does not register it.
 */
#include "platform/animation/Animation.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/packages/FlightLauncher.hpp"
#include "platform/packages/FlightWeaponController.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightIndicator.hpp"
#include "platform/packages/FlightView.hpp"
#include "platform/packages/FlightEnemyAI.hpp"
#include "platform/packages/ShooterCameraControl.hpp"
#include "platform/packages/ShooterNpc.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/ShooterWaveManager.hpp"
#include "platform/packages/ShooterWaypointGroup.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/packages/SniperGunHandle.hpp"
#include "platform/packages/SniperHitSound.hpp"
#include "platform/packages/SniperMotor.hpp"
#include "platform/packages/SniperRig.hpp"
#include "platform/packages/SniperScore.hpp"
#include "platform/packages/VirtualJoystickButton.hpp"
#include "platform/packages/VirtualJoystickPad.hpp"
#include "platform/packages/VirtualJoystickStick.hpp"
#include "platform/packages/SpaceScenery.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/GuiLabel.hpp"
#include "platform/ui/ObjectSwitch.hpp"
#include "platform/ui/SceneLink.hpp"
#include "platform/ui/GuiPicture.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIPager.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"

namespace platform {

void registerEngineTypes(ComponentRegistry& registry) {
    // These six, down to Rigidbody, have no header named after them in the include list. Their
    // declarations arrive through another header there, so removing an include that looks unneeded
    // can break these lines.
    registry.add(BoxCollider::staticType());
    registry.add(SphereCollider::staticType());
    registry.add(CapsuleCollider::staticType());
    registry.add(Terrain::staticType());
    registry.add(CharacterController::staticType());
    registry.add(Rigidbody::staticType());
    registry.add(AudioSource::staticType());
    registry.add(Camera::staticType());
    registry.add(Light::staticType());
    registry.add(Renderer::staticType());
    // The description text and the "Stop" operation stand in Animation's own source, in its
    // FS_ENGINE_COMPONENT line, so changing them needs no change here.
    registry.add(Animation::staticType());
    registry.add(Animator::staticType());
    registry.add(UIRect::staticType());
    registry.add(UIButton::staticType());
    registry.add(UISlider::staticType());
    registry.add(UIScrollBar::staticType());
    registry.add(UIText::staticType());
    registry.add(UIImage::staticType());
    registry.add(UIPager::staticType());
    registry.add(GuiPicture::staticType());
    registry.add(GuiLabel::staticType());
    registry.add(ObjectSwitch::staticType());
    registry.add(SceneLink::staticType());
    // From here to the end each class comes from platform/packages, while those above come from
    // the engine's other folders. Dropping a package means removing both its headers above and its
    // lines here.
    registry.add(SniperRig::staticType());
    registry.add(SniperMotor::staticType());
    registry.add(SniperGunHandle::staticType());
    registry.add(SniperGun::staticType());
    registry.add(SniperScore::staticType());
    registry.add(SniperHitSound::staticType());
    registry.add(VirtualJoystickStick::staticType());
    registry.add(VirtualJoystickPad::staticType());
    registry.add(VirtualJoystickButton::staticType());
    registry.add(ShooterPlayer::staticType());
    registry.add(ShooterCameraControl::staticType());
    registry.add(ShooterNpc::staticType());
    registry.add(ShooterNpcSpawner::staticType());
    registry.add(ShooterWaypointGroup::staticType());
    registry.add(ShooterWaveManager::staticType());
    registry.add(SpaceScenery::staticType());
    registry.add(FlightDamage::staticType());
    registry.add(FlightLauncher::staticType());
    registry.add(FlightWeaponController::staticType());
    registry.add(FlightPlayerControl::staticType());
    registry.add(FlightIndicator::staticType());
    registry.add(FlightView::staticType());
    registry.add(FlightEnemyAI::staticType());
}

} // namespace platform
