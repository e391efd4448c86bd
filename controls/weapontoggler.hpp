#pragma once
// Weapon pickers that show one entry of a set and hide the rest, stepped by forward and backward
// arrow buttons: weapontoggler cycles through three entries, weapontoggler1 through four. The
// shown entry is the choice; nothing else is told.

#include <vector>

#include "platform/Platform.hpp"

namespace game {

class WeaponCycler : public platform::LogicComponent {
  public:
    // Only the first entries() are used; entries the array lacks are skipped.
    std::vector<platform::Ref<platform::SceneObject>> icons;
    int i = 0; // the selected entry; a scene value is out of step with the display until an arrow

    void describe(platform::FieldVisitor& v) override;
    // Shows entry 0 and hides the others, leaving i as the scene set it.
    void onBegin() override;

    void arrowforward();
    void arrowbackward();
    // Wraps i, logs it and shows that entry only.
    void changer();

  protected:
    explicit WeaponCycler(int entries) : entries_(entries) {}

  private:
    void showOnly(int shown);
    int entries_;
};

class weapontoggler : public WeaponCycler {
    FS_COMPONENT(weapontoggler)
  public:
    weapontoggler() : WeaponCycler(3) {}
};

class weapontoggler1 : public WeaponCycler {
    FS_COMPONENT(weapontoggler1)
  public:
    weapontoggler1() : WeaponCycler(4) {}
};

} // namespace game
