/*
 * Exposes the animation and the clip name that the tap handler plays.
 */
#include "dressing/PlayAnimLegacy.hpp"

namespace game {

void PlayAnimLegacy::describe(platform::FieldVisitor& v) {
    // Required because the tap handler uses Char without a check.
    v.required("Char", Char, "The model's animation");
    v.scene("CharAnim", CharAnim, "Clip to play");
}

} // namespace game

using game::PlayAnimLegacy;
FS_REGISTER_COMPONENT(PlayAnimLegacy, "A tap plays one clip on the model's legacy animation")
