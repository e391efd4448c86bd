/*
 * Resolves two input axes once, then moves the object each tick along its own forward and right
 * directions.
 */
#include "dressing/NewBehaviourScript.hpp"

namespace game {

void NewBehaviourScript::onBegin() {
    vertical_ = input().id("Vertical");
    horizontal_ = input().id("Horizontal");
}

void NewBehaviourScript::onTick() {
    // At speed 10 a 0.02 s frame gives 0.2 units per axis; both axes at full deflection give about
    // 0.28.
    const float step = static_cast<float>(speed) * clock().deltaTime();
    platform::SceneObject& self = object();
    self.translate(self.forward() * (input().axis(vertical_) * step));
    self.translate(self.right() * (input().axis(horizontal_) * step));
}

} // namespace game

using game::NewBehaviourScript;
FS_REGISTER_COMPONENT(NewBehaviourScript, "Moves its object from the Vertical and Horizontal axes")
