#include "enemies/AS_BulletHiter.hpp"

#include "platform/services/StaticsRegistry.hpp"

namespace game {

bool AS_BulletHiter::chek = true;

} // namespace game

using game::AS_BulletHiter;
FS_REGISTER_STATIC(AS_BulletHiter, chek)
