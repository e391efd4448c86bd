#pragma once
// A zone that fails the level at once when an object tagged "fail" enters it.

#include "platform/Platform.hpp"

namespace game {

class failchecker : public platform::LogicComponent {
    FS_COMPONENT(failchecker)
  public:
    void onZoneEntered(platform::Collider& other) override;
};

} // namespace game
