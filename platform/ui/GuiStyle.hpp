#pragma once
// How the immediate GUI draws one kind of control: font size and style, alignment, and the text
// colour and background texture of each state (normal; hover, the pointer over it; active, pressed).
// Components copy and change them; scene data may give them as
//   {"fontSize": 30, "fontStyle": "Bold", "alignment": "UpperLeft", "font": "Arial",
//    "normalTextColor": [1,1,1,1], "hoverTextColor": [...], "activeTextColor": [...],
//    "normalBackground": "panel", "hoverBackground": "panel_lit", "activeBackground": "panel_down"}

#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/ui/TextStyle.hpp"

namespace platform {

struct GuiStyle {
    static constexpr const char* kTypeName = "GuiStyle";

    int fontSize = 0; // 0: the font's own size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font; // a font asset's name; "" for the skin's font
    glm::vec4 normalTextColor{1.0f};
    glm::vec4 hoverTextColor{1.0f};
    glm::vec4 activeTextColor{1.0f};
    // Texture names; "" draws no background in that state.
    std::string normalBackground;
    std::string hoverBackground;
    std::string activeBackground;

    // Sets the text colour of all three states.
    void setTextColor(const glm::vec4& c) { normalTextColor = hoverTextColor = activeTextColor = c; }

    // "" or what is wrong; on an error the style keeps the values read before it.
    std::string fromJson(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace platform
