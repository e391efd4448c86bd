#include "platform/ui/UIScrollBar.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void UIScrollBar::describe(FieldVisitor& v) {
    v.scene("value", value);
    v.scene("interactable", interactable);
    v.scene("onValueChanged", onValueChanged);
}

void UIScrollBar::onCreated() { setValueWithoutNotify(value); }

void UIScrollBar::setValueWithoutNotify(float v) {
    if (!std::isnan(v)) value = std::clamp(v, 0.0f, 1.0f);
}

void UIScrollBar::setValue(float v) {
    if (std::isnan(v)) return;
    const float next = std::clamp(v, 0.0f, 1.0f);
    if (next == value) return;
    value = next;
    const OpArg arg{value};
    invokeAll(onValueChanged, &arg);
}

} // namespace platform

using platform::UIScrollBar;
FS_ENGINE_COMPONENT(UIScrollBar, platform::op<&UIScrollBar::setValue>("SetValue"))
