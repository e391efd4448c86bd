/*
 * Keeps the value within 0 to 1 and tells the bindings only of real changes.
 */
#include "platform/ui/UIScrollBar.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void UIScrollBar::describe(FieldVisitor& v) {
    v.scene("value", value, "Position, 0 to 1");
    v.scene("interactable", interactable, "Takes drags");
    v.scene("onValueChanged", onValueChanged, "Bindings run when the value changes");
}

void UIScrollBar::onCreated() { setValueWithoutNotify(value); }

void UIScrollBar::setValueWithoutNotify(float v) {
    // NaN is dropped first, since std::clamp would pass it through.
    if (!std::isnan(v)) value = std::clamp(v, 0.0f, 1.0f);
}

void UIScrollBar::setValue(float v) {
    if (std::isnan(v)) return;
    const float next = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so moving a bar from 1 to 1.5 runs nothing.
    if (next == value) return;
    // Stored before the bindings run, so they read the new value.
    value = next;
    const OpArg arg{value};
    invokeAll(onValueChanged, &arg);
}

} // namespace platform

using platform::UIScrollBar;
FS_ENGINE_COMPONENT(UIScrollBar, "A retained-UI scroll bar from 0 to 1",
                    platform::op<&UIScrollBar::setValue>("SetValue", "Moves the bar to this value"))
