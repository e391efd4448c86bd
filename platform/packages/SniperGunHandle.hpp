#pragma once
// The sniper rig's gun handle, on the player's body: holds the guns (the first one shown is the
// one in use), fires it through the camera, and drives the scope zoom and the on-screen gun
// display (crosshair, scope overlay).
//
// A bullet flies from the camera along its view, through the walking capsules of character
// controllers (the shooter's own and everyone's), and stops at the first collider without a
// BulletReceiver. At a receiver it spawns the receiver's hit effect and calls OnHit, then flies on
// while the gun's penetration lasts. A rigid body it stops at is pushed by its push force.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/render/Camera.hpp"

namespace platform {

class SniperGunHandle final : public LogicComponent {
    FS_COMPONENT(SniperGunHandle)
  public:
    std::vector<Ref<SniperGun>> guns; // else every gun below the object, in order
    Ref<Camera> camera;               // else the first camera below the object
    float effectLifetime = 2.0f;      // game seconds a hit effect stays

    struct Shot {
        bool fired = false;
        FireMode mode = FireMode::BoltAction;
    };

    void describe(FieldVisitor& v) override;
    void onCreated() override;
    void onDrawGui() override;

    // The first gun that is shown (active in the hierarchy), or null.
    SniperGun* currentGun() const;
    // Fires the current gun when it is ready.
    Shot shoot();
    void toggleZoom();
    void stepZoom(int step);
    bool zoomed() const { return zoomed_; }
    void setGunDisplay(bool on) { gunDisplay_ = on; }
    bool gunDisplay() const { return gunDisplay_; }

  private:
    void fly(const SniperGun& gun);
    void applyZoom();

    bool zoomed_ = false;
    bool gunDisplay_ = true;
    float normalFieldOfView_ = 0.0f; // the camera's own, while zoomed
};

} // namespace platform
