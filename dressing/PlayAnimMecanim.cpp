/*
 * Turns a tap into a number on the animator and a bold caption. Buttons hold no link to each
 * other: the animator's integer is their shared state, and OnUpdate compares it with the button's
 * own number.
 */
#include "dressing/PlayAnimMecanim.hpp"

namespace game {

void PlayAnimMecanim::describe(platform::FieldVisitor& v) {
    v.required("_animator", _animator, "The model's animator");
    v.required("AnimText", AnimText, "Caption made bold when chosen");
    v.scene("AnimCode", AnimCode, "Animation number this button selects");
}

void PlayAnimMecanim::onTapReleased() {
    _animator->setInteger(kParameter, AnimCode);
    AnimText->fontStyle = platform::FontStyle::Bold;
}

void PlayAnimMecanim::OnUpdate() {
    // With AnimCode 2, reading 3 back means another choice has replaced this one.
    if (_animator->getInteger(kParameter) != AnimCode) AnimText->fontStyle = platform::FontStyle::Normal;
}

} // namespace game

using game::PlayAnimMecanim;
using platform::op;
FS_REGISTER_COMPONENT(PlayAnimMecanim, "A tap selects an animation number on the model's animator",
                      op<&PlayAnimMecanim::OnUpdate>(
                          "OnUpdate", "Sets the caption back to normal if the animator's number is not this button's"))
