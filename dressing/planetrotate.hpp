#pragma once
// Spins a planet about its own z axis.

#include "dressing/SpinAboutZ.hpp"

namespace game {

class planetrotate : public SpinAboutZ {
    FS_COMPONENT(planetrotate)
};

} // namespace game
