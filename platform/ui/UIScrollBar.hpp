#pragma once
// A retained-UI scroll bar: a position from 0 to 1 whose changes are reported to its bindings.

#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/core/LogicComponent.hpp"

namespace platform {

class UIScrollBar final : public LogicComponent {
    FS_COMPONENT(UIScrollBar)
  public:
    float value = 0.0f; // 0..1; change it through setValue
    bool interactable = true;
    std::vector<Binding> onValueChanged;

    void describe(FieldVisitor& v) override;
    void onCreated() override;

    // Clamps to 0..1; when the value changes, runs the bindings with it. NaN changes nothing.
    void setValue(float v);
    void setValueWithoutNotify(float v);
};

} // namespace platform
