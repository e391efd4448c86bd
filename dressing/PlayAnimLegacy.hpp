#pragma once
// A tap plays one named clip on the model's legacy animation, stopping the others.

#include <string>

#include "platform/Platform.hpp"
#include "platform/animation/Animation.hpp"

namespace game {

class PlayAnimLegacy : public platform::LogicComponent {
    FS_COMPONENT(PlayAnimLegacy)
  public:
    platform::Ref<platform::Animation> Char;
    std::string CharAnim;

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override { Char->play(CharAnim); }
};

} // namespace game
