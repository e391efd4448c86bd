#include "platform/ui/SceneLink.hpp"

#include "platform/SceneManager.hpp"

namespace platform {

void SceneLink::LoadScene(std::string name) { scenes().load(name); }

void SceneLink::LoadSceneIndex(int index) { scenes().load(index); }

} // namespace platform

using platform::op;
using platform::SceneLink;
using platform::sceneOp;
FS_ENGINE_COMPONENT(SceneLink, sceneOp<&SceneLink::LoadScene>("LoadScene"),
                    op<&SceneLink::LoadSceneIndex>("LoadSceneIndex"))
