/*
 * Each released tap adds a signed step to the RotationFactor of another component, with no limit,
 * so taps add up.
 */
#include "dressing/ChangeRotate.hpp"

namespace game {

void ChangeRotate::describe(platform::FieldVisitor& v) {
    v.required("RotateObject", RotateObject, "The orbiter to change");
    v.scene("RotationAdditive", RotationAdditive, "Degrees a second added or taken away per tap");
    v.scene("Substract", Substract, "Slows the orbiter down instead");
}

// With RotationAdditive 10 and Substract set, a factor of 5 becomes -5.
void ChangeRotate::onTapReleased() { RotateObject->RotationFactor += Substract ? -RotationAdditive : RotationAdditive; }

} // namespace game

using game::ChangeRotate;
FS_REGISTER_COMPONENT(ChangeRotate, "A tap speeds up or slows down an orbiter")
