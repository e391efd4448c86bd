#pragma once
// Applies the stored music volume, sound volume and graphics quality when its scene begins, and
// stores them again when the player moves the settings sliders. The sliders are optional: a
// scene without them still gets the stored values.

#include "platform/Platform.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/UISlider.hpp"

namespace game {

class settingscript : public platform::LogicComponent {
    FS_COMPONENT(settingscript)
  public:
    platform::Ref<platform::UISlider> Musicslider;
    platform::Ref<platform::UISlider> Soundslider;
    platform::Ref<platform::UISlider> QualitySlider; // range: the platform's quality levels, whole numbers
    platform::Ref<platform::AudioSource> Music;
    platform::Ref<platform::AudioSource> Sound;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;

    void MusicSelector();
    void volumeSelector();
    void Qualityset();

    // The quality level a slider position selects: the nearest whole number, a half to the even one.
    static int qualityLevelOf(float position);

  private:
    void applyQuality(int level);
};

} // namespace game
