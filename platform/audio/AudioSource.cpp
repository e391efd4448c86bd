/*
 * Turns play, one-shot and stop calls into end times on the unscaled clock, so isPlaying() only
 * compares times and needs no per-frame update. Each accepted start is logged for the counting
 * methods before the mixer is asked for, so the record is the same with or without one. The mixer
 * pointer is looked up on first use and kept for stop() and the destructor.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {
// Seconds a clip sounds at a pitch; at pitch 0 it never moves on.
double duration(const AudioClip& clip, float pitch) {
    const double p = std::fabs(static_cast<double>(pitch));
    // Infinity survives the sums and max() below, so such a one-shot counts as unfinished until
    // stop().
    if (p == 0.0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(clip.length) / p;
}
} // namespace

AudioSource::~AudioSource() {
    // Uses the stored pointer because mixer() returns null for a mixer that has been switched off
    // since.
    if (mixer_) mixer_->forget(*this);
}

AudioMixer* AudioSource::mixer() {
    if (!mixer_) {
        if (!attached() || !object().scene()) return nullptr;
        mixer_ = &engine().service<AudioMixer>();
    }
    return mixer_->enabled() ? mixer_ : nullptr;
}

void AudioSource::describe(FieldVisitor& v) {
    v.scene("clip", clip, "Clip it plays");
    v.scene("volume", volume, "Volume, 0 to 1");
    v.scene("pitch", pitch, "Pitch; 2 plays twice as fast");
    v.scene("loop", loop, "Play the clip over and over");
    v.scene("playOnAwake", playOnAwake, "Play the clip when the object comes on");
    v.scene("spatialBlend", spatialBlend, "0 plain stereo, 1 fully positioned in the world");
    v.runtime("stops", stops_, "Times it was stopped");
}

void AudioSource::onActivated() {
    if (playOnAwake) play();
}

double AudioSource::now() const { return attached() && object().scene() ? engine().clock().unscaledTime() : 0.0; }

void AudioSource::play() {
    // The stand-in for a missing source, or a source with nothing to play, stays silent.
    if (!attached() || !clip) return;
    if (!isActiveAndEnabled()) {
        log(object().path() + ": cannot play a disabled audio source");
        return;
    }
    playing_ = true;
    // The end is fixed here: a 3-second clip at pitch 2 started at time 10 ends at 11.5, even if
    // pitch changes later.
    playEnds_ = now() + duration(*clip, pitch);
    played_.push_back({clip, false, volume});
    if (AudioMixer* m = mixer()) m->started(*this, *clip, false, 1.0f);
}

void AudioSource::playOneShot(AudioClip* shot, float volumeScale) {
    if (!attached()) return;
    if (!shot) {
        log(object().path() + ": playOneShot without a clip; nothing played");
        return;
    }
    if (!isActiveAndEnabled()) {
        log(object().path() + ": cannot play a disabled audio source");
        return;
    }
    // Only the latest end is kept: if one one-shot ends at 5 and a newer one at 3, this stays 5.
    oneShotsEnd_ = std::max(oneShotsEnd_, now() + duration(*shot, pitch));
    played_.push_back({shot, true, volume * volumeScale});
    // The mixer gets the bare scale, not the product logged above, because it reads the source's
    // volume itself.
    if (AudioMixer* m = mixer()) m->started(*this, *shot, true, volumeScale);
}

void AudioSource::stop() {
    ++stops_;
    playing_ = false;
    // One-shots have no flag like playing_, so clearing their end time is what silences them in
    // isPlaying().
    oneShotsEnd_ = 0.0;
    if (mixer_) mixer_->stopped(*this);
}

bool AudioSource::isPlaying() const {
    if (!isActiveAndEnabled()) return false;
    const double t = now();
    const bool main = playing_ && (loop || t < playEnds_);
    return main || t < oneShotsEnd_;
}

int AudioSource::playCount(std::string_view clipName) const {
    // Both play methods return early on a null clip, so a logged clip pointer is never null.
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip->name == clipName; }));
}

std::vector<std::string> AudioSource::playedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const auto& p : played_) names.push_back(p.clip->name);
    return names;
}

} // namespace platform

using platform::AudioSource;
FS_ENGINE_COMPONENT(AudioSource, "A sound source on an object",
                    platform::op<&AudioSource::play>("Play", "Plays its clip from the start"),
                    platform::op<&AudioSource::stop>("Stop", "Stops what it plays"))
