#include "dressing/PlayAnimLegacy.hpp"

namespace game {

void PlayAnimLegacy::describe(platform::FieldVisitor& v) {
    v.required("Char", Char);
    v.scene("CharAnim", CharAnim);
}

} // namespace game

using game::PlayAnimLegacy;
FS_REGISTER_COMPONENT(PlayAnimLegacy)
