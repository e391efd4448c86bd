#pragma once
// A button's click: the clip played once, overlapping, on the audio source of the component's
// own object, before the button acts.

#include "platform/data/Assets.hpp"
#include "platform/core/LogicComponent.hpp"

namespace game {

void playClick(const platform::LogicComponent& owner, platform::AudioClip* clip);

} // namespace game
