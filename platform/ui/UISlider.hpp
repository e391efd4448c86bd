#pragma once
// A retained-UI slider: a value kept within its range (whole numbers when asked) whose changes
// are reported to its bindings with the new value.

#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/core/LogicComponent.hpp"

namespace platform {

class UISlider final : public LogicComponent {
    FS_COMPONENT(UISlider)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f; // read it freely; change it through setValue
    bool wholeNumbers = false;
    bool interactable = true; // a finger (or a driver's queued change) moves it only while true
    std::vector<Binding> onValueChanged;

    void describe(FieldVisitor& v) override;
    // A scene value outside the range is brought inside, without telling anyone.
    void onCreated() override;

    // Clamps (and rounds, half to even, for whole numbers); when the value changes, runs the
    // bindings with it as their float argument. NaN is refused and changes nothing.
    void setValue(float v);
    // The same without running the bindings (a screen restoring a stored value).
    void setValueWithoutNotify(float v);
    // What setValue would store for `v`.
    float constrain(float v) const;

    // Rounds half to even, as the slider does for whole numbers (2.5 -> 2, 3.5 -> 4).
    static float roundHalfEven(float v);
};

} // namespace platform
