#pragma once
// Stand-in for the first-person sniper rig, on the player's body: the one front the game and the
// touch controls talk to. It passes look, walk and jump to the body's SniperMotor and shooting and
// zoom to its SniperGunHandle (either may be missing: what it would do is then skipped), and it
// carries the on-screen gun display flag that the level's dialogs switch.
//
//   setAim(x, y)        look input for the frame: x turns right, y looks up
//   move(direction)     walk in the body's frame (x right, z forward, each -1..1); zero stands
//   setJump(held)       jump while held and grounded
//   shoot()             fires the current gun if it is ready; true when it fired. Every
//                       bolt-action shot lowers the game's bullet counter (kBulletCounter) by one
//   toggleZoom()        scope in or out (with a current gun)
//   stepZoom(step)      +1 / -1 zoom level of the current gun, within its list
//   shootAt(point)      turns the body and head to look at the point, then shoot()

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/packages/SniperGunHandle.hpp"
#include "platform/packages/SniperMotor.hpp"

namespace platform {

class Scene;

class SniperRig : public LogicComponent {
    FS_COMPONENT(SniperRig)
  public:
    // The static that each bolt-action shot lowers, when the game registers one by this name.
    static constexpr const char* kBulletCounter = "FPSInputControllerMobile.bulletCount";

    void describe(FieldVisitor& v) override;

    void setAim(float x, float y);
    void move(const glm::vec3& direction);
    void setJump(bool held);
    bool shoot();
    void toggleZoom();
    void stepZoom(int step);
    bool shootAt(const glm::vec3& point);

    // The rig draws its gun display unless told otherwise.
    void setGunDisplay(bool on);
    bool gunDisplay() const { return gunDisplay_; }

    SniperMotor* motor() const;
    SniperGunHandle* gunHandle() const;

    // Every rig of the scene, active or not; a scene without a rig is left as it is.
    static void setGunDisplay(Scene& scene, bool on);
    // The scene's score keeper takes the kill; false when the scene has none.
    static bool addScore(Scene& scene, int points, float distance);
    // The first rig on an active object, or null.
    static SniperRig* find(Scene& scene);

  private:
    void shootOp() { shoot(); }

    bool gunDisplay_ = true;
    int shots_ = 0;
};

} // namespace platform
