/*
 * Turns a fire request into a ray through the scene, and scope requests into changes of the
 * camera's field of view. shoot() finds the current gun, checks that it is ready, spends a round
 * and then lets fly() deal with the hits one after another. toggleZoom() and stepZoom() change the
 * flag or the gun's level and leave the camera to applyZoom(). normalFieldOfView_ holds the
 * camera's own value while zoomed, and 0 there means that nothing is saved.
 */
#include "platform/packages/SniperGunHandle.hpp"

#include "platform/core/Scene.hpp"
#include "platform/packages/BulletReceiver.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Gui.hpp"

namespace platform {

void SniperGunHandle::describe(FieldVisitor& v) {
    v.scene("guns", guns, "The guns; the shown one is in use");
    v.scene("camera", camera, "Camera the bullets fly from");
    v.scene("effectLifetime", effectLifetime, "Seconds a hit effect lasts");
    v.runtime("zoomed", zoomed_, "The scope is in");
    v.runtime("gunDisplay", gunDisplay_, "The crosshair and scope overlay are shown");
}

void SniperGunHandle::onCreated() {
    if (guns.empty())
        for (SniperGun* g : object().getComponentsInChildren<SniperGun>(true)) guns.push_back(refTo(g));
    if (!camera)
        if (auto* c = object().getComponentInChildren<Camera>(true)) camera = refTo(c);
}

SniperGun* SniperGunHandle::currentGun() const {
    for (const auto& g : guns)
        if (g && g->isActiveAndEnabled()) return g.get();
    return nullptr;
}

SniperGunHandle::Shot SniperGunHandle::shoot() {
    SniperGun* gun = currentGun();
    // The camera is tested before any round is spent, so a rig without one keeps its ammunition.
    if (!gun || !camera || !gun->ready()) return {};
    gun->spend();
    fly(*gun);
    return {true, gun->mode};
}

void SniperGunHandle::fly(const SniperGun& gun) {
    Scene& s = scene();
    const SceneObject& eye = camera->object();
    SniperBullet bullet{gun.damage, gun.pushForce, eye.position(), eye.forward()};
    int passes = gun.penetration;
    // The loop relies on getting the hits nearest first, because it stops at the first collider
    // that blocks the bullet. The hits are listed before any OnHit call runs, so each collider's
    // state is looked at again below.
    for (const RaycastHit& hit : engine().physics().raycastAll(s, bullet.origin, bullet.direction, gun.range)) {
        Collider* collider = hit.collider;
        // What an earlier hit of this flight switched off is no longer there.
        if (!collider->isActiveAndEnabled() || dynamic_cast<CharacterController*>(collider)) continue;
        SceneObject& target = collider->object();
        auto* receiver = target.getComponent<BulletReceiver>();
        if (!receiver || !receiver->isActiveAndEnabled()) {
            // The bullet's direction is a unit vector, so a pushForce of 100 gives an impulse of
            // length 1. Kinematic bodies stop the bullet but are not pushed.
            if (Rigidbody* rb = collider->attachedRigidbody(); rb && !rb->isKinematic())
                rb->addImpulse(bullet.direction * (static_cast<float>(bullet.pushForce) * 0.01f));
            return;
        }
        // The effect is read and spawned before OnHit, so nothing OnHit does to the receiver can
        // change which effect appears.
        if (const Prefab* effect = receiver->hitEffect())
            if (SceneObject* fx = engine().instantiate(*effect, hit.point, glm::quat(1, 0, 0, 0)))
                engine().destroy(fx, effectLifetime);
        receiver->OnHit(hit, bullet);
        // The count is compared before it drops. With penetration 1 the first receiver sees 1 and
        // the bullet flies on; the second sees 0 and ends the flight, so two receivers are hit.
        if (passes-- <= 0) return;
    }
}

void SniperGunHandle::toggleZoom() {
    if (!currentGun()) return;
    zoomed_ = !zoomed_;
    applyZoom();
}

void SniperGunHandle::stepZoom(int step) {
    SniperGun* gun = currentGun();
    if (!gun) return;
    gun->stepZoom(step);
    applyZoom();
}

void SniperGunHandle::applyZoom() {
    if (!camera) return;
    SniperGun* gun = currentGun();
    // A gun without zoom levels reports 0 and takes the other branch, which restores the camera
    // instead of giving it a field of view of 0.
    if (zoomed_ && gun && gun->zoomFieldOfView() > 0.0f) {
        // Saved only on entering the zoom. From 60, zooming to 30 and stepping to 15 keeps 60
        // saved; saving again at the step would make 30 the value to return to.
        if (normalFieldOfView_ <= 0.0f) normalFieldOfView_ = camera->fieldOfView;
        camera->fieldOfView = gun->zoomFieldOfView();
    } else if (normalFieldOfView_ > 0.0f) {
        camera->fieldOfView = normalFieldOfView_;
        normalFieldOfView_ = 0.0f;
    }
}

namespace {

// The gun display's two pictures, by name: the scope over the whole screen while zoomed, else a
// crosshair in the middle.
const Texture& displayPicture(bool zoomed) {
    // Both pictures are statics, built on first use, so the addresses handed to drawTexture stay
    // valid after the call.
    static const Texture scope = [] {
        Texture t;
        t.name = "scope";
        return t;
    }();
    static const Texture crosshair = [] {
        Texture t;
        t.name = "crosshair";
        t.width = t.height = 24;
        return t;
    }();
    return zoomed ? scope : crosshair;
}

} // namespace

void SniperGunHandle::onDrawGui() {
    if (!gunDisplay_ || !currentGun()) return;
    Gui& gui = engine().gui();
    const glm::vec2 screen = gui.screen();
    // Both pictures are mostly clear: the scope's glass, and the gaps between the crosshair's thin
    // strokes. Drawn just short of opaque, they hide nothing of the world behind them.
    const glm::vec4 ink = gui.color();
    gui.setColor({ink.r, ink.g, ink.b, ink.a * 0.99f});
    if (zoomed_)
        gui.drawTexture({0.0f, 0.0f, screen.x, screen.y}, &displayPicture(true));
    else
        gui.drawTexture({screen.x * 0.5f - 12.0f, screen.y * 0.5f - 12.0f, 24.0f, 24.0f}, &displayPicture(false));
    // The colour is shared by whatever draws next, so the one found on entry is put back.
    gui.setColor(ink);
}

} // namespace platform

using platform::SniperGunHandle;
FS_ENGINE_COMPONENT(SniperGunHandle, "The sniper rig's gun handle: holds the guns, fires through the camera, zooms")
