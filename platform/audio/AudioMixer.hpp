#pragma once
// The one mixer between the audio sources and whatever plays the sound (a device, a file). It
// makes PCM frames and knows no device: the window and the page take its block after every frame.
//
// Off until enable(): a headless run plays into the sources' records only and mixes nothing.
// Once on, every play, one-shot and stop of a source is a voice here, mixed at the end of each
// frame with what the source says at that moment: its volume (the stored music and sound volumes
// reach it through the components that set it), pitch, loop flag and, as far as its spatial blend
// asks, its place against the listener (the main camera): farther is softer, to one side is
// louder in that ear. A source that is disabled or on an inactive object holds its voices silent.
//
// Timing: the block mixed at the end of a frame is what is heard while that frame is shown, so a
// sound started in a frame whose clock reads t (unscaled) starts at t in the mixed stream.
//
// No allocation in a steady frame: the voices are a fixed pool (when it is full, the one-shot
// farthest through its sound gives way) and the block's buffer is kept.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/services/EngineService.hpp"

namespace platform {

class AudioSource;
struct AudioClip;
class EngineContext;

class AudioMixer final : public EngineService {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr std::size_t kVoices = 48;
    // The most one frame mixes; a longer gap (a stalled page) is heard as a shorter one.
    static constexpr std::size_t kMaxBlockFrames = kRate / 4;

    explicit AudioMixer(EngineContext& engine);

    // Makes the game's sounds (once) and mixes from the next frame on.
    void enable();
    bool enabled() const { return enabled_; }

    // The frames mixed at the end of the last frame: interleaved 16-bit left and right at kRate.
    std::span<const std::int16_t> block() const { return {out_.data(), blockFrames_ * kChannels}; }
    // Frames mixed since enable().
    std::int64_t framesMixed() const { return mixed_; }
    // Voices sounding or held now.
    std::size_t voices() const { return count_; }

    // From AudioSource.
    void started(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
    void stopped(const AudioSource& source);
    void forget(const AudioSource& source); // the source is going away

    void frameEnded(EngineContext& engine) override;

  private:
    struct Sound {
        std::string name;
        std::vector<float> samples; // mono, at kRate
    };
    struct Voice {
        AudioSource* source;
        const Sound* sound;
        double position; // in samples of the sound
        float scale;     // a one-shot's volume scale
        float left, right;
        bool oneShot;
        bool fresh; // no gains yet: its first block starts at full level, not faded in
    };
    struct Listener {
        bool present = false;
        glm::vec3 position{0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
    };

    const Sound* find(std::string_view clipName);
    void mix(std::size_t frames, const Listener& listener);
    // False when the voice came to its end in this block.
    bool mixVoice(Voice& v, std::size_t frames, const Listener& listener);
    void remove(std::size_t index);

    EngineContext& engine_;
    bool enabled_ = false;
    std::vector<Sound> sounds_;
    std::vector<std::string> unknown_; // clip names without a sound, logged once each
    std::array<Voice, kVoices> voices_{};
    std::size_t count_ = 0;
    std::vector<float> mix_;
    std::vector<std::int16_t> out_;
    std::size_t blockFrames_ = 0;
    std::int64_t mixed_ = 0;
    double origin_ = 0.0; // unscaled time at enable()
};

} // namespace platform
