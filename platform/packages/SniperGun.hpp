#pragma once
// One gun of the sniper rig, on its own object under the rig (the shown one is the one in use):
// how fast it fires, how it cycles, its magazine, what its bullets carry, and its scope's zoom
// levels. It does not fire by itself; the gun handle asks it. Every shot sounds its report on the
// gun's own audio source (one is added, plain stereo, when the object has none).

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/LogicComponent.hpp"
#include "platform/data/Assets.hpp"

namespace platform {

// A bolt-action gun is worked by hand after every shot; a semi-automatic one reloads itself.
enum class FireMode : int { BoltAction = 0, SemiAutomatic = 1 };

inline std::span<const std::string_view> enumNames(FireMode) {
    static constexpr std::string_view names[] = {"BoltAction", "SemiAutomatic"};
    return names;
}

class SniperGun : public LogicComponent {
    FS_COMPONENT(SniperGun)
  public:
    FireMode mode = FireMode::BoltAction;
    float fireInterval = 1.0f; // game seconds from one shot to the next
    int magazine = 5;          // rounds loaded at once; reloading takes reloadTime
    float reloadTime = 2.0f;
    int damage = 40;
    int pushForce = 100;
    float range = 1000.0f;
    int penetration = 1;                               // receivers a bullet may pass through into the next collider
    std::vector<float> zoomLevels{30.0f, 15.0f, 8.0f}; // the scope's field of view at each level, degrees
    AudioClip* fireSound = nullptr;                    // unset: the scene's "gunfire" clip, when it lists one

    void describe(FieldVisitor& v) override;
    void onCreated() override;

    // It is shown, loaded, and its fire interval has passed. Finishes a reload that is due.
    bool ready();
    // Takes a round and starts the fire interval (and a reload when the magazine ran dry).
    void spend();
    int ammo() const { return ammo_; }
    int shots() const { return shots_; }

    int zoomLevel() const { return zoomLevel_; }
    // Within the list: one level up unless at the last, one down unless at level 0.
    void stepZoom(int step);
    // The field of view of the current level (0 when the gun has no zoom levels).
    float zoomFieldOfView() const;

  private:
    double now() const;
    void soundReport();

    int ammo_ = 0;
    int shots_ = 0;
    int zoomLevel_ = 0;
    double lastShot_ = -1e300;
    double reloadedAt_ = 0.0;
};

} // namespace platform
