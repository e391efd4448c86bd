/*
 * Each late tick turns the object's offset from the target and its own rotation by one shared
 * angle.
 */
#include "dressing/Rotate.hpp"

#include <glm/gtc/quaternion.hpp>

namespace game {

void Rotate::describe(platform::FieldVisitor& v) {
    v.scene("Target", Target, "Object to orbit around");
    v.scene("RotationFactor", RotationFactor, "Degrees a second");
}

void Rotate::onLateTick() {
    if (!Target) return;
    // At 90 degrees a second, a 0.02 second frame turns it 1.8 degrees.
    const float degrees = RotationFactor * clock().deltaTime();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 centre = Target->position();
    platform::SceneObject& self = object();
    self.setPosition(centre + turn * (self.position() - centre));
    // The turn multiplies from the left, so it is about the world axis.
    self.setRotation(turn * self.rotation());
}

} // namespace game

using game::Rotate;
FS_REGISTER_COMPONENT(Rotate, "Orbits its object around a target")
