#include "platform/ui/UISlider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void UISlider::describe(FieldVisitor& v) {
    v.scene("minValue", minValue, "Lowest value");
    v.scene("maxValue", maxValue, "Highest value");
    v.scene("value", value, "Value now");
    v.scene("wholeNumbers", wholeNumbers, "Keep to whole numbers");
    v.scene("interactable", interactable, "Takes drags");
    v.scene("onValueChanged", onValueChanged, "Bindings run with the new value when it changes");
}

void UISlider::onCreated() { setValueWithoutNotify(value); }

float UISlider::roundHalfEven(float v) {
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest > 0.5f) return down + 1.0f;
    if (rest < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

float UISlider::constrain(float v) const {
    // A range written the wrong way round still holds the value between its two ends.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    const float rounded = roundHalfEven(v);
    // Rounding may step past an end that is not whole; stay on a whole number inside when there is one.
    const float first = std::ceil(lo), last = std::floor(hi);
    if (first > last) return rounded;
    return std::clamp(rounded, first, last);
}

void UISlider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value = constrain(v);
}

void UISlider::setValue(float v) {
    if (std::isnan(v)) return;
    const float next = constrain(v);
    if (next == value) return;
    value = next;
    const OpArg arg{value};
    invokeAll(onValueChanged, &arg);
}

} // namespace platform

using platform::UISlider;
FS_ENGINE_COMPONENT(UISlider, "A retained-UI slider",
                    platform::op<&UISlider::setValue>("SetValue", "Sets the value, kept within the range"))
