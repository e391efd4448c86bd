#pragma once
// A flight-kit plane's weapons: its launchers and which one is current. Fires the current
// launcher as its own object (the plane). A scene that lists no launchers gets those below the plane.

#include <vector>

#include "platform/core/LogicComponent.hpp"
#include "platform/packages/FlightLauncher.hpp"

namespace platform {

class FlightWeaponController final : public LogicComponent {
    FS_COMPONENT(FlightWeaponController)
  public:
    int currentWeapon = 0;
    std::vector<Ref<FlightLauncher>> launchers;

    void describe(FieldVisitor& v) override;
    void onCreated() override;

    // The launcher at the current index; null when the index is outside the list.
    FlightLauncher* current() const;
    bool fire();
    void Fire() { fire(); }
    // The next launcher, wrapping to the first after the last.
    void SwitchWeapon();
    void SelectWeapon(int index);
};

} // namespace platform
