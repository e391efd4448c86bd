#pragma once
// Markers: an enemy plane (Plane_AI) and the player's plane (Plane_Player). Neither does anything.

#include "platform/Platform.hpp"

namespace game {

class Plane_AI : public platform::LogicComponent {
    FS_COMPONENT(Plane_AI)
};

class Plane_Player : public platform::LogicComponent {
    FS_COMPONENT(Plane_Player)
};

} // namespace game
