#pragma once
// What a sniper-rig bullet can hit: a component on a collider's object that takes the hit. The rig
// spawns its hit effect at the hit point first, then calls OnHit. A collider without one stops the
// bullet; through one the bullet may fly on into the next collider (see SniperGun::penetration).

#include "platform/core/LogicComponent.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/packages/SniperBullet.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace platform {

class BulletReceiver : public LogicComponent {
  public:
    virtual void OnHit(const RaycastHit& hit, const SniperBullet& bullet) = 0;
    // Spawned by the rig at the hit point, before OnHit; null for none.
    virtual const Prefab* hitEffect() const { return nullptr; }
};

} // namespace platform
