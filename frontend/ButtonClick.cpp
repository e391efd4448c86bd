#include "frontend/ButtonClick.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/audio/AudioSource.hpp"

namespace game {

void playClick(const platform::LogicComponent& owner, platform::AudioClip* clip) {
    if (!clip) return; // scenes must supply the clip; a component made in code may have none
    auto* source = owner.object().getComponent<platform::AudioSource>();
    if (!source) {
        owner.log(std::string(owner.type().name) + " on " + owner.object().path() +
                  ": no AudioSource on its object to play the click on");
        return;
    }
    source->playOneShot(clip);
}

} // namespace game
