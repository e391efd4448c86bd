#include "dressing/ChangeRotate.hpp"

namespace game {

void ChangeRotate::describe(platform::FieldVisitor& v) {
    v.required("RotateObject", RotateObject);
    v.scene("RotationAdditive", RotationAdditive);
    v.scene("Substract", Substract);
}

void ChangeRotate::onTapReleased() { RotateObject->RotationFactor += Substract ? -RotationAdditive : RotationAdditive; }

} // namespace game

using game::ChangeRotate;
FS_REGISTER_COMPONENT(ChangeRotate)
