#include "platform/packages/SniperGun.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace platform {

void SniperGun::describe(FieldVisitor& v) {
    v.scene("mode", mode);
    v.scene("fireInterval", fireInterval);
    v.scene("magazine", magazine);
    v.scene("reloadTime", reloadTime);
    v.scene("damage", damage);
    v.scene("pushForce", pushForce);
    v.scene("range", range);
    v.scene("penetration", penetration);
    v.scene("zoomLevels", zoomLevels);
    v.runtime("ammo", ammo_);
    v.runtime("shots", shots_);
    v.runtime("zoomLevel", zoomLevel_);
}

void SniperGun::onCreated() { ammo_ = magazine; }

double SniperGun::now() const { return attached() ? clock().time() : 0.0; }

bool SniperGun::ready() {
    if (!isActiveAndEnabled()) return false;
    if (ammo_ <= 0) {
        if (!clock().reached(reloadedAt_)) return false;
        ammo_ = magazine;
    }
    return ammo_ > 0 && clock().reached(lastShot_ + GameClock::widen(fireInterval));
}

void SniperGun::spend() {
    const double t = now();
    lastShot_ = t;
    ++shots_;
    if (--ammo_ <= 0) reloadedAt_ = t + GameClock::widen(reloadTime);
}

void SniperGun::stepZoom(int step) {
    const int last = static_cast<int>(zoomLevels.size()) - 1;
    if (step > 0 && zoomLevel_ < last) ++zoomLevel_;
    if (step < 0 && zoomLevel_ > 0) --zoomLevel_;
}

float SniperGun::zoomFieldOfView() const {
    if (zoomLevels.empty()) return 0.0f;
    return zoomLevels[static_cast<std::size_t>(std::clamp(zoomLevel_, 0, static_cast<int>(zoomLevels.size()) - 1))];
}

} // namespace platform

using platform::SniperGun;
FS_ENGINE_COMPONENT(SniperGun)
