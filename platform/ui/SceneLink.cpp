/*
 * Turns button presses into scene loads: each operation plays the click sound, then asks the scene
 * manager for a scene. The macro at the end publishes the three methods under the names given
 * there.
 */
#include "platform/ui/SceneLink.hpp"

#include "platform/SceneManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void SceneLink::describe(FieldVisitor& v) {
    v.scene("clip", clip, "Clip played before the load");
    v.scene("fallback", fallback, "Scene Back loads when there is no scene to go back to");
}

void SceneLink::click() {
    // A missing clip or audio source only means silence; the load goes ahead either way.
    if (clip)
        if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(clip);
}

void SceneLink::LoadScene(std::string name) {
    click();
    scenes().load(name);
}

void SceneLink::LoadSceneIndex(int index) {
    click();
    scenes().load(index);
}

void SceneLink::Back() {
    click();
    // Index 0 is a real scene, so only a negative index means there is nothing to go back to.
    if (const int previous = scenes().previousIndex(); previous >= 0)
        scenes().load(previous);
    else if (!fallback.empty())
        scenes().load(fallback);
    else
        log(object().path() + ": SceneLink has no scene to go back to and no fallback; nothing loads");
}

} // namespace platform

using platform::op;
using platform::SceneLink;
using platform::sceneOp;
FS_ENGINE_COMPONENT(SceneLink, "Loads a scene of the build list, or goes back, from a button",
                    sceneOp<&SceneLink::LoadScene>("LoadScene", "Loads the scene of this name"),
                    op<&SceneLink::LoadSceneIndex>("LoadSceneIndex", "Loads the scene at this build index"),
                    op<&SceneLink::Back>("Back", "Goes back to the scene the player came from"))
