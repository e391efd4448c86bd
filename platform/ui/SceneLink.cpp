#include "platform/ui/SceneLink.hpp"

#include "platform/SceneManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void SceneLink::describe(FieldVisitor& v) {
    v.scene("clip", clip);
    v.scene("fallback", fallback);
}

void SceneLink::click() {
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
FS_ENGINE_COMPONENT(SceneLink, sceneOp<&SceneLink::LoadScene>("LoadScene"),
                    op<&SceneLink::LoadSceneIndex>("LoadSceneIndex"), op<&SceneLink::Back>("Back"))
