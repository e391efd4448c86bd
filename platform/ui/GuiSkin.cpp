/*
 * Builds the default skin and converts skins to and from JSON. Reading fills a temporary skin,
 * handing each part to GuiStyle, and replaces this one only when all parts succeed. The assigned
 * flag follows the data: null means unset in both directions.
 */
#include "platform/ui/GuiSkin.hpp"

namespace platform {

GuiSkin GuiSkin::builtIn() {
    GuiSkin skin;
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.label.alignment = TextAnchor::UpperLeft;
    return skin;
}

std::string GuiSkin::fromJson(const nlohmann::json& j) {
    // Null gives plain default styles, not the builtIn() look, and clears the assigned flag.
    if (j.is_null()) {
        *this = GuiSkin{};
        return {};
    }
    if (!j.is_object()) return "a GUI skin is an object with box, button, label and font";
    // Styles the scene leaves out keep the built-in look.
    GuiSkin read = builtIn();
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "box")
            error = read.box.fromJson(value);
        else if (key == "button")
            error = read.button.fromJson(value);
        else if (key == "label")
            error = read.label.fromJson(value);
        else if (key == "font") {
            if (value.is_string())
                read.font = value.get<std::string>();
            else
                error = "expected a font name";
        } else
            error = "unknown skin part (known: box, button, label, font)";
        // The first error ends the read with this skin unchanged. Prefixes nest, as in "button:
        // fontSize: ...".
        if (!error.empty()) return key + ": " + error;
    }
    *this = std::move(read);
    // Has to follow the move, which copies over the temporary's false flag.
    assigned_ = true;
    return {};
}

nlohmann::json GuiSkin::toJson() const {
    if (!assigned_) return nullptr;
    return {{"box", box.toJson()}, {"button", button.toJson()}, {"label", label.toJson()}, {"font", font}};
}

} // namespace platform
