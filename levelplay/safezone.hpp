#pragma once
// A zone that clears the asteroids that drift into it.

#include "platform/Platform.hpp"

namespace game {

class safezone : public platform::LogicComponent {
    FS_COMPONENT(safezone)
  public:
    void onZoneEntered(platform::Collider& other) override;
};

} // namespace game
