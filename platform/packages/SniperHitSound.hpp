#pragma once
// The sniper rig's sound-on-hit player: plays one clip of its list, chosen at random, on the audio
// source of its object (added when the object has none).

#include <vector>

#include "platform/core/LogicComponent.hpp"
#include "platform/data/Assets.hpp"

namespace platform {

class SniperHitSound : public LogicComponent {
    FS_COMPONENT(SniperHitSound)
  public:
    std::vector<AudioClip*> clips;

    void describe(FieldVisitor& v) override;

    // Takes the list and plays one of it; an empty list plays nothing.
    void play(const std::vector<AudioClip*>& list);
    void play();
    // The clip played last, or null.
    AudioClip* played() const { return played_; }

  private:
    AudioClip* played_ = nullptr;
};

} // namespace platform
