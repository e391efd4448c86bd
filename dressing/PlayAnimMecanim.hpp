#pragma once
// An animation button: a tap selects its animation number on the model's animator (the integer
// parameter "AnimNum") and makes its caption bold.

#include "platform/Platform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/GuiLabel.hpp"

namespace game {

class PlayAnimMecanim : public platform::LogicComponent {
    FS_COMPONENT(PlayAnimMecanim)
  public:
    static constexpr std::string_view kParameter = "AnimNum";

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::GuiLabel> AnimText;
    int AnimCode = 0;

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override;

    // Puts the caption back to normal once another button took the animator. Nothing calls it
    // each frame, so a caption stays bold once tapped.
    void OnUpdate();
};

} // namespace game
