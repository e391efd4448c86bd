/*
 * Mixes the sounds of the audio sources into one stereo 16-bit block a frame. enable() makes the
 * sounds; after that started() and stopped() edit the pool of voices, of which the first count_
 * are in use, and frameEnded() works out from the unscaled clock how many frames are due and has
 * mix() add up the voices. Voices hold plain pointers to their source and sound, so a source must
 * call forget() before it goes away, and sounds_ must not grow while voices exist.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/Log.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {

static_assert(Synth::kRate == AudioMixer::kRate, "the sounds are made at the rate they are mixed at");

// Distance falls off as 1 / distance beyond the reference distance, at half the rate (a gentle
// inverse-distance model): a hit 50 m away is a third as loud, a gun a kilometre off a few percent.
constexpr float kReferenceDistance = 10.0f;
constexpr float kRolloff = 0.5f;

// The two branches meet at 1 at the reference distance. At 30 m the result is 10 / (10 + 0.5 * 20)
// = 0.5.
float attenuation(float distance) {
    if (distance <= kReferenceDistance) return 1.0f;
    return kReferenceDistance / (kReferenceDistance + kRolloff * (distance - kReferenceDistance));
}

} // namespace

AudioMixer::AudioMixer(EngineContext& engine) : engine_(engine) {}

void AudioMixer::enable() {
    if (enabled_) return;
    enabled_ = true;
    origin_ = engine_.clock().unscaledTime();
    for (std::string_view name : Synth::names()) {
        Sound s{std::string(name), {}};
        bool loops = false;
        Synth::make(name, s.samples, loops);
        sounds_.push_back(std::move(s));
    }
    mix_.resize(kMaxBlockFrames * kChannels);
    out_.resize(kMaxBlockFrames * kChannels);
}

const AudioMixer::Sound* AudioMixer::find(std::string_view clipName) {
    for (const Sound& s : sounds_)
        if (s.name == clipName) return &s;
    if (std::find(unknown_.begin(), unknown_.end(), clipName) == unknown_.end()) {
        unknown_.emplace_back(clipName);
        engine_.log().write("audio: no sound for the clip \"" + std::string(clipName) + "\"; it plays silent");
    }
    return nullptr;
}

void AudioMixer::started(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale) {
    if (!enabled_) return;
    const Sound* sound = find(clip.name);
    if (!oneShot) {
        // A source has one main voice: playing again starts it over.
        for (std::size_t i = 0; i < count_; ++i)
            if (voices_[i].source == &source && !voices_[i].oneShot) {
                if (!sound) {
                    remove(i);
                    return;
                }
                voices_[i].sound = sound;
                voices_[i].position = 0.0;
                return;
            }
    }
    if (!sound) return;
    std::size_t slot = count_;
    if (count_ == kVoices) {
        // Full: the one-shot farthest through its sound gives way (a long tail nobody misses).
        slot = kVoices - 1;
        // Starting below 0 lets a one-shot that has not moved yet be chosen. One at 9000 of 12000
        // samples (0.75) gives way before one at 20000 of 48000 (0.42). With no one-shot in the
        // pool the last slot is taken.
        double furthest = -1.0;
        for (std::size_t i = 0; i < count_; ++i) {
            const Voice& v = voices_[i];
            const double through = v.position / static_cast<double>(v.sound->samples.size());
            if (v.oneShot && through > furthest) {
                furthest = through;
                slot = i;
            }
        }
    } else {
        ++count_;
    }
    voices_[slot] = Voice{&source, sound, 0.0, volumeScale, 0.0f, 0.0f, oneShot, true};
}

void AudioMixer::stopped(const AudioSource& source) { forget(source); }

void AudioMixer::forget(const AudioSource& source) {
    // Walks backwards because remove() moves the last voice into the gap: that voice has already
    // been looked at, so none is skipped.
    for (std::size_t i = count_; i-- > 0;)
        if (voices_[i].source == &source) remove(i);
}

void AudioMixer::remove(std::size_t index) {
    voices_[index] = voices_[count_ - 1];
    --count_;
}

void AudioMixer::frameEnded(EngineContext& engine) {
    if (!enabled_) return;
    // This frame's block runs from where the last one ended to the time the next frame is due.
    const GameClock& clock = engine.clock();
    const double until = clock.unscaledTime() + clock.unscaledDeltaTime() - origin_;
    // Rounding the total since enable(), not each block, keeps errors from adding up: at 144
    // frames a second the blocks are 333, 334 and 333 long, 1000 in all.
    const auto target = static_cast<std::int64_t>(std::llround(until * kRate));
    // When a short frame follows a long one, the target can lie behind what is already mixed; the
    // lower bound makes that an empty block.
    const auto frames = static_cast<std::size_t>(
        std::clamp<std::int64_t>(target - mixed_, 0, static_cast<std::int64_t>(kMaxBlockFrames)));

    Listener listener;
    if (SceneObject* camera = engine.scene().findWithTag("MainCamera")) {
        listener.present = true;
        listener.position = camera->position();
        listener.right = camera->right();
    }
    mix(frames, listener);
    mixed_ += static_cast<std::int64_t>(frames);
    // A gap longer than a block is skipped over, not caught up on.
    if (target > mixed_) mixed_ = target;
}

void AudioMixer::mix(std::size_t frames, const Listener& listener) {
    blockFrames_ = frames;
    std::fill_n(mix_.begin(), frames * kChannels, 0.0f);
    for (std::size_t i = count_; i-- > 0;)
        if (!mixVoice(voices_[i], frames, listener)) remove(i);
    for (std::size_t i = 0; i < frames * kChannels; ++i)
        out_[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
}

bool AudioMixer::mixVoice(Voice& v, std::size_t frames, const Listener& listener) {
    const AudioSource& source = *v.source;
    // Returning before the position moves makes the voice resume where it was held.
    if (!source.isActiveAndEnabled()) return true; // held, silent
    const std::vector<float>& samples = v.sound->samples;
    const double length = static_cast<double>(samples.size());
    if (samples.empty()) return false;

    // The gains this block ends at: the source's volume, then its place against the listener.
    float gain = std::clamp(source.volume, 0.0f, 1.0f) * v.scale;
    float pan = 0.0f;
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && listener.present && source.attached()) {
        const glm::vec3 offset = source.object().position() - listener.position;
        const float distance = glm::length(offset);
        gain *= 1.0f - blend + blend * attenuation(distance);
        // A source at the listener's own position has no direction: the test avoids a division by
        // zero and leaves it centred.
        if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, listener.right);
    }
    // Panning only turns down the far ear: a pan of 0.5 gives half the gain on the left and all of
    // it on the right, and a pan of 1 silences the left.
    const float left = gain * std::min(1.0f, 1.0f - pan);
    const float right = gain * std::min(1.0f, 1.0f + pan);
    if (v.fresh) {
        v.left = left;
        v.right = right;
        v.fresh = false;
    }
    // Read anew for each block, so clearing the source's loop flag lets the current pass finish
    // and then ends the voice.
    const bool loop = !v.oneShot && source.loop;
    // A negative pitch plays forwards at the same speed; at 0 the position stands still and the
    // voice does not end by itself.
    const double step = std::fabs(static_cast<double>(source.pitch));

    // Gains glide across the block, so a volume or position change makes no click.
    const float n = static_cast<float>(std::max<std::size_t>(frames, 1));
    const float dl = (left - v.left) / n, dr = (right - v.right) / n;
    float l = v.left, r = v.right;
    double pos = v.position;
    bool playing = true;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto at = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(at));
        // In a loop the last sample's neighbour is the first one, so the seam is interpolated too;
        // otherwise it is the last sample itself, which keeps the read in range.
        const std::size_t next = at + 1 < samples.size() ? at + 1 : (loop ? 0 : at);
        const float x = samples[at] + (samples[next] - samples[at]) * frac;
        l += dl;
        r += dr;
        mix_[i * 2] += x * l;
        mix_[i * 2 + 1] += x * r;
        pos += step;
        if (pos >= length) {
            if (!loop) {
                playing = false;
                break;
            }
            // fmod keeps the overshoot, and at a high pitch takes off several lengths at once:
            // with a length of 100, 101.5 becomes 1.5.
            pos = std::fmod(pos, length);
        }
    }
    v.position = pos;
    v.left = left;
    v.right = right;
    return playing;
}

} // namespace platform
