#include "platform/ui/Gui.hpp"

#include "platform/Scene.hpp"

namespace platform {

void Gui::runPasses(Scene& scene, const Input&) {
    for (auto* c : scene.components())
        if (c->type().drawsGui && c->isActiveAndEnabled()) c->onDrawGui();
}

} // namespace platform
