#include "dressing/NewBehaviourScript.hpp"

namespace game {

void NewBehaviourScript::onTick() {
    const float step = static_cast<float>(speed) * clock().deltaTime();
    platform::SceneObject& self = object();
    self.translate(self.forward() * (input().axis("Vertical") * step));
    self.translate(self.right() * (input().axis("Horizontal") * step));
}

} // namespace game

using game::NewBehaviourScript;
FS_REGISTER_COMPONENT(NewBehaviourScript)
