/*
 * Carries three settings between the store, the sliders and the parts of the platform that use
 * them. When the scene begins, values flow from the store to the audio sources and render
 * settings, and the sliders are moved to match. Afterwards each slider handler runs the other way:
 * it applies the slider's position, then writes it to the store. A handler whose slider is absent
 * returns before it writes, so the stored value stays.
 */
#include "frontend/settingscript.hpp"

#include <cmath>

#include "frontend/NumberText.hpp"
#include "frontend/SavedKeys.hpp"
#include "platform/render/RenderSettings.hpp"

namespace game {

void settingscript::describe(platform::FieldVisitor& v) {
    v.scene("Musicslider", Musicslider, "Music volume slider");
    v.scene("Soundslider", Soundslider, "Sound volume slider");
    v.scene("QualitySlider", QualitySlider, "Graphics quality slider");
    v.required("Music", Music, "Music audio source");
    v.required("Sound", Sound, "Sound effects audio source");
}

// For example, 2.6 gives 3, 2.5 gives 2 and 3.5 gives 4.
int settingscript::qualityLevelOf(float position) {
    // nearbyint follows the default rounding mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(position));
}

void settingscript::applyQuality(int level) { engine().service<platform::RenderSettings>().setQualityLevel(level); }

void settingscript::onBegin() {
    log(numberText(keys::read(store(), keys::Quality)) + "start");
    // Kept in a local because moving the slider can run Qualityset, which rewrites this key; the
    // slider and the final applyQuality then both work from the value first read.
    const float quality = keys::read(store(), keys::Quality);
    // Moving a slider here notifies its bindings, which store the value again, as a player's move would.
    if (QualitySlider) QualitySlider->setValue(quality);
    Music->volume = keys::read(store(), keys::Music);
    if (Musicslider) Musicslider->setValue(Music->volume);
    Sound->volume = keys::read(store(), keys::Sound);
    if (Soundslider) Soundslider->setValue(Sound->volume);
    applyQuality(qualityLevelOf(quality));
}

void settingscript::MusicSelector() {
    if (!Musicslider) return;
    Music->volume = Musicslider->value;
    keys::write(store(), keys::Music, Musicslider->value);
}

void settingscript::volumeSelector() {
    if (!Soundslider) return;
    Sound->volume = Soundslider->value;
    keys::write(store(), keys::Sound, Soundslider->value);
}

void settingscript::Qualityset() {
    if (!QualitySlider) return;
    const int level = qualityLevelOf(QualitySlider->value);
    applyQuality(level);
    // The rounded level is stored, not the raw position, so the store agrees with what was
    // applied: 1.6 applies and stores 2.
    keys::write(store(), keys::Quality, static_cast<float>(level));
    log(numberText(keys::read(store(), keys::Quality)));
}

} // namespace game

using game::settingscript;
using platform::op;
FS_REGISTER_COMPONENT(settingscript, "Applies and stores music volume, sound volume and graphics quality",
                      op<&settingscript::MusicSelector>("MusicSelector", "Stores and applies the music volume"),
                      op<&settingscript::volumeSelector>("volumeSelector", "Stores and applies the sound volume"),
                      op<&settingscript::Qualityset>("Qualityset", "Stores and applies the graphics quality"))
