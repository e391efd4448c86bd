#pragma once
// A sound source on an object. Headless it keeps a record of what it played, for tests.

#include <string>
#include <string_view>
#include <vector>

#include "platform/LogicComponent.hpp"

namespace platform {

class AudioSource : public LogicComponent {
    FS_COMPONENT(AudioSource)
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 1.0f;

    void describe(FieldVisitor& v) override;
    void onActivated() override;

    void play();                      // plays `clip` from the start
    void playOneShot(AudioClip* clip, float volumeScale = 1.0f); // overlapping what plays
    void stop();
    bool isPlaying() const { return playing_; }

    // How often a clip of that name was started on this source (play and one-shot).
    int playCount(std::string_view clipName) const;
    const std::vector<std::string>& played() const { return played_; }

private:
    bool playing_ = false;
    std::vector<std::string> played_;
};

} // namespace platform
