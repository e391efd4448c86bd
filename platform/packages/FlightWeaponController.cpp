/*
 * Holds a plane's launchers and an index that picks the one to fire. The index is looked up at
 * each shot, so a switch takes effect from the next one.
 */
#include "platform/packages/FlightWeaponController.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void FlightWeaponController::describe(FieldVisitor& v) {
    v.runtime("currentWeapon", currentWeapon, "Index of the current launcher");
    v.scene("launchers", launchers, "The launchers; empty means those below the plane");
}

void FlightWeaponController::onCreated() {
    // A list set in the scene wins; the search below the plane only fills an empty one.
    if (!launchers.empty()) return;
    for (FlightLauncher* l : object().getComponentsInChildren<FlightLauncher>(true)) launchers.push_back(refTo(l));
}

FlightLauncher* FlightWeaponController::current() const {
    // The index can come from outside through the public field, so it is checked here before it is
    // used.
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(launchers.size())) return nullptr;
    return launchers[static_cast<std::size_t>(currentWeapon)].get();
}

bool FlightWeaponController::fire() {
    FlightLauncher* launcher = current();
    // False when there is no current launcher or when the launcher itself reports false.
    return launcher && launcher->fire(object());
}

void FlightWeaponController::SwitchWeapon() {
    if (launchers.empty()) return;
    // With three launchers, 1 becomes 2 and 2 wraps to 0.
    currentWeapon = (currentWeapon + 1) % static_cast<int>(launchers.size());
}

void FlightWeaponController::SelectWeapon(int index) {
    // An index outside the list is ignored and the current launcher stays.
    if (index >= 0 && index < static_cast<int>(launchers.size())) currentWeapon = index;
}

} // namespace platform

using platform::FlightWeaponController;
using platform::op;
FS_ENGINE_COMPONENT(FlightWeaponController, "A flight-kit plane's launchers and which one is current",
                    op<&FlightWeaponController::Fire>("Fire", "Fires the current launcher"),
                    op<&FlightWeaponController::SwitchWeapon>("SwitchWeapon", "Makes the next launcher current"),
                    op<&FlightWeaponController::SelectWeapon>("SelectWeapon",
                                                              "Makes the launcher with this index current"))
