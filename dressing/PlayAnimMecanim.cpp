#include "dressing/PlayAnimMecanim.hpp"

namespace game {

void PlayAnimMecanim::describe(platform::FieldVisitor& v) {
    v.required("_animator", _animator);
    v.required("AnimText", AnimText);
    v.scene("AnimCode", AnimCode);
}

void PlayAnimMecanim::onTapReleased() {
    _animator->setInteger(kParameter, AnimCode);
    AnimText->fontStyle = platform::FontStyle::Bold;
}

void PlayAnimMecanim::OnUpdate() {
    if (_animator->getInteger(kParameter) != AnimCode) AnimText->fontStyle = platform::FontStyle::Normal;
}

} // namespace game

using game::PlayAnimMecanim;
using platform::op;
FS_REGISTER_COMPONENT(PlayAnimMecanim, op<&PlayAnimMecanim::OnUpdate>("OnUpdate"))
