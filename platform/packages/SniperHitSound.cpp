/*
 * Picks a random clip and plays it as a one-shot; a list passed in replaces the stored one, so
 * later calls without a list draw from it too.
 */
#include "platform/packages/SniperHitSound.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/Random.hpp"

namespace platform {

void SniperHitSound::describe(FieldVisitor& v) { v.scene("clips", clips, "Clips to choose from"); }

void SniperHitSound::play(const std::vector<AudioClip*>& list) {
    clips = list;
    play();
}

void SniperHitSound::play() {
    if (clips.empty() || !attached()) return;
    // The index relies on range() leaving out its upper bound: 3 clips need 0 to 2.
    AudioClip* clip = clips[static_cast<std::size_t>(random().range(0, static_cast<int>(clips.size())))];
    // An empty slot is silent and leaves played() unchanged.
    if (!clip) return;
    auto* source = object().getComponent<AudioSource>();
    if (!source) source = object().addComponent<AudioSource>();
    source->playOneShot(clip);
    played_ = clip;
}

} // namespace platform

using platform::SniperHitSound;
FS_ENGINE_COMPONENT(SniperHitSound, "Plays a random clip of its list when hit")
