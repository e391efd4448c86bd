#pragma once
// A designer's switch for buttons: turns its target object on, off, or over. Lets a scene show a
// panel or an overlay from a button without a game component of its own.
//
//   Toggle      on when off, off when on
//   SwitchOn    on
//   SwitchOff   off

#include "platform/core/LogicComponent.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

class ObjectSwitch : public LogicComponent {
    FS_COMPONENT(ObjectSwitch)
  public:
    Ref<SceneObject> target;

    void describe(FieldVisitor& v) override { v.required("target", target, "The object to switch"); }

    void Toggle() { target->setActive(!target->activeSelf()); }
    void SwitchOn() { target->setActive(true); }
    void SwitchOff() { target->setActive(false); }
};

} // namespace platform
