#pragma once
// A set of immediate-GUI styles (box, button, label) and a font. A component's skin field from
// the scene is "set" once the scene gave it; the GUI uses it while a component makes it current.
//   {"font": "Arial", "box": {style}, "button": {style}, "label": {style}}

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/GuiStyle.hpp"

namespace platform {

struct GuiSkin {
    static constexpr const char* kTypeName = "GuiSkin";

    GuiStyle box;
    GuiStyle button;
    GuiStyle label;
    std::string font;

    // The look of the built-in skin: boxes centre their title at the top, buttons centre their text.
    static GuiSkin builtIn();

    // True once scene data (or the game) gave this skin; an unset skin field is left alone.
    bool assigned() const { return assigned_; }
    void setAssigned(bool assigned) { assigned_ = assigned; }

    std::string fromJson(const nlohmann::json& j);
    nlohmann::json toJson() const;

  private:
    bool assigned_ = false;
};

} // namespace platform
