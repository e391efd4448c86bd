#pragma once
// A sound source on an object. Headless it keeps a record of what it played and of its stops,
// for tests.
//
// A sound lasts its clip's length divided by the pitch, in real (unscaled) time: a stopped clock
// does not pause it. A looping play lasts until stop(). One-shots overlap whatever plays and are
// counted in isPlaying too. A disabled source, or one on an inactive object, plays nothing.
// Where the engine's mixer is on (the window, the page), every play, one-shot and stop goes to
// it as well, and it reads the source's volume, pitch, loop flag and place as it mixes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class AudioMixer;

class AudioSource final : public LogicComponent {
    FS_COMPONENT(AudioSource)
  public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 1.0f;

    // One start of a clip on this source.
    struct Played {
        const AudioClip* clip;
        bool oneShot;
        float volume; // the source's volume, times the one-shot's scale
    };

    ~AudioSource() override;

    void describe(FieldVisitor& v) override;
    void onActivated() override;

    void play();                                                 // plays `clip` from the start
    void playOneShot(AudioClip* clip, float volumeScale = 1.0f); // overlapping what plays
    void stop();
    bool isPlaying() const;

    // How often a clip of that name was started on this source (play and one-shot).
    int playCount(std::string_view clipName) const;
    int playCount() const { return static_cast<int>(played_.size()); }
    // Every start, in order.
    const std::vector<Played>& played() const { return played_; }
    // The names of what was started, in order (for messages).
    std::vector<std::string> playedNames() const;
    // How often stop() was called (the runtime field "stops").
    int stopCount() const { return stops_; }

  private:
    double now() const;
    // The engine's mixer when it is on, else null.
    AudioMixer* mixer();

    bool playing_ = false;  // the main clip
    double playEnds_ = 0.0; // unscaled time at which it ends, when not looping
    double oneShotsEnd_ = 0.0;
    std::vector<Played> played_;
    int stops_ = 0;
    AudioMixer* mixer_ = nullptr; // the one our voices went to, told when we go
};

} // namespace platform
