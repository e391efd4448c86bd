#pragma once
// A tap speeds up an orbiter by `RotationAdditive` degrees a second, or slows it (and past zero
// reverses it) when `Substract` is set.

#include "dressing/Rotate.hpp"
#include "platform/Platform.hpp"

namespace game {

class ChangeRotate : public platform::LogicComponent {
    FS_COMPONENT(ChangeRotate)
  public:
    platform::Ref<Rotate> RotateObject;
    float RotationAdditive = 0.0f;
    bool Substract = false;

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override;
};

} // namespace game
