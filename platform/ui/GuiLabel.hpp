#pragma once
// An on-screen GUI text element (a caption that a tap can make bold). Its screen rectangle, for
// taps, comes from a UIRect on the same object.

#include <string>

#include "platform/core/LogicComponent.hpp"
#include "platform/ui/TextStyle.hpp"

namespace platform {

class GuiLabel : public LogicComponent {
    FS_COMPONENT(GuiLabel)
  public:
    std::string text;
    FontStyle fontStyle = FontStyle::Normal;

    void describe(FieldVisitor& v) override;
};

} // namespace platform
