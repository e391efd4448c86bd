#pragma once
// Stand-in for the first-person sniper rig. So far it carries only the on-screen gun drawing
// (crosshair and zoom overlays, for every gun), which the level's dialogs switch off and on.

#include "platform/core/LogicComponent.hpp"

namespace platform {

class Scene;

class SniperRig : public LogicComponent {
    FS_COMPONENT(SniperRig)
  public:
    void describe(FieldVisitor& v) override;

    // The rig draws its gun display unless told otherwise.
    void setGunDisplay(bool on) { gunDisplay_ = on; }
    bool gunDisplay() const { return gunDisplay_; }

    // Every rig of the scene, active or not; a scene without a rig is left as it is.
    static void setGunDisplay(Scene& scene, bool on);

  private:
    bool gunDisplay_ = true;
};

} // namespace platform
