#pragma once
// The goal zone: the player reaching it counts as one kill of the current objective.

#include "platform/Platform.hpp"

namespace game {

class successout : public platform::LogicComponent {
    FS_COMPONENT(successout)
  public:
    void onZoneEntered(platform::Collider& other) override;
};

} // namespace game
