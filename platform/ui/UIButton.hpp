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
    // as it does for a finger; calling this directly always clicks. A click that reaches this
    // button again while its bindings run (it presses itself, or two buttons press each other)
    // is not entered again: that call only writes a line to the log.
    void click();
    // Active, enabled and interactable: a finger would press it now.
    bool pressable() const { return interactable && isActiveAndEnabled(); }

  private:
    bool clicking_ = false;
};

} // namespace platform
