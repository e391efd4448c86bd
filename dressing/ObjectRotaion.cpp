#include "dressing/ObjectRotaion.hpp"

using game::ObjectRotaion;
FS_REGISTER_COMPONENT(ObjectRotaion)
