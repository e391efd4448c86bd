#pragma once
// A retained-UI button: a press (a finger, or a driver's queued press) runs its on-click bindings
// while it is interactable.

#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/core/LogicComponent.hpp"

namespace platform {

class UIButton final : public LogicComponent {
    FS_COMPONENT(UIButton)
  public:
    bool interactable = true;
    std::vector<Binding> onClick;

    void describe(FieldVisitor& v) override;

    // Runs the bindings in order. The interactable test belongs to whoever presses (UiSystem),
    // as it does for a finger; calling this directly always clicks.
    void click();
    // Active, enabled and interactable: a finger would press it now.
    bool pressable() const { return interactable && isActiveAndEnabled(); }
};

} // namespace platform
