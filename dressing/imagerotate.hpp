#pragma once
// Spins a menu image about its own z axis.

#include "dressing/SpinAboutZ.hpp"

namespace game {

class imagerotate : public SpinAboutZ {
    FS_COMPONENT(imagerotate)
};

} // namespace game
