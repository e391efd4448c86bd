/*
 * Reads and writes one control style as JSON. fromJson() changes the style in place, key by key,
 * with small helpers for enums and colours; each helper returns an empty string on success or the
 * reason for failure. Keys that are absent keep their current values, which lets GuiSkin lay scene
 * data over its built-in look. toJson() writes enums by name, a form the reader accepts.
 */
#include "platform/ui/GuiStyle.hpp"

#include <span>

#include "platform/data/JsonReader.hpp"

namespace platform {

namespace {
// Accepts an enum as a name or as a number. A name's position in enumNames() is cast straight to
// E, so the enumerators must count up from 0 in the same order as the names. On failure `out` is
// left alone.
template <class E> std::string readEnum(const nlohmann::json& j, E& out) {
    const auto names = enumNames(E{});
    if (j.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get_ref<const std::string&>()) {
                out = static_cast<E>(i);
                return {};
            }
        std::string known;
        // Builds the comma-separated list of valid names for the error message; the first name
        // gets no comma.
        for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        return "\"" + j.get<std::string>() + "\" is none of " + known;
    }
    std::string why;
    auto n = toInt32(j, &why);
    if (!n) return why;
    // With two names, 0 and 1 pass, while 2 and -1 are refused. The sign is tested before the cast
    // to an unsigned type.
    if (*n < 0 || static_cast<std::size_t>(*n) >= names.size()) return std::to_string(*n) + " is out of range";
    out = static_cast<E>(*n);
    return {};
}

std::string readColor(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_array() || j.size() != 4) return "expected a colour [r, g, b, a]";
    // Channels are gathered here first, so a bad third channel doesn't leave `out` with two new
    // values and two old ones.
    glm::vec4 c;
    for (int i = 0; i < 4; ++i) {
        std::string why;
        auto f = toFloat32(j[static_cast<std::size_t>(i)], &why);
        if (!f) return why;
        c[i] = *f;
    }
    out = c;
    return {};
}

nlohmann::json colorJson(const glm::vec4& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
} // namespace

// An error stops the read but doesn't undo earlier keys. The JSON library iterates keys in sorted
// order, not file order: with a bad fontSize, a valid alignment has already been applied, while
// normalTextColor has not been reached.
std::string GuiStyle::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return "a GUI style is an object of style values";
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "fontSize") {
            // toInt32 puts its reason straight into `error`, which the check at the end of the
            // loop reports; fontSize changes only when a number came back.
            auto n = toInt32(value, &error);
            if (n) fontSize = *n;
        } else if (key == "fontStyle") {
            error = readEnum(value, fontStyle);
        } else if (key == "alignment") {
            error = readEnum(value, alignment);
        } else if (key == "font") {
            if (value.is_string())
                font = value.get<std::string>();
            else
                error = "expected a font name";
        } else if (key == "normalTextColor") {
            error = readColor(value, normalTextColor);
        } else if (key == "hoverTextColor") {
            error = readColor(value, hoverTextColor);
        } else if (key == "activeTextColor") {
            error = readColor(value, activeTextColor);
        } else if (key == "normalBackground" || key == "hoverBackground" || key == "activeBackground") {
            // One reference to the chosen background lets the three keys share the same string
            // check.
            std::string& slot = key == "normalBackground"  ? normalBackground
                                : key == "hoverBackground" ? hoverBackground
                                                           : activeBackground;
            if (value.is_string())
                slot = value.get<std::string>();
            else
                error = "expected a texture name";
        } else {
            error = "unknown style value (known: fontSize, fontStyle, alignment, font, normalTextColor, "
                    "hoverTextColor, activeTextColor, normalBackground, hoverBackground, activeBackground)";
        }
        // The key is put in front, so the message tells which value was wrong; unknown keys are
        // errors too.
        if (!error.empty()) return key + ": " + error;
    }
    return {};
}

// The enum values index the name tables directly, so they must lie within them. Since fromJson()
// leaves absent keys alone, an omitted background reads back as none only into a style that had
// none.
nlohmann::json GuiStyle::toJson() const {
    nlohmann::json j = {{"fontSize", fontSize},
                        {"fontStyle", std::string(enumNames(FontStyle{})[static_cast<std::size_t>(fontStyle)])},
                        {"alignment", std::string(enumNames(TextAnchor{})[static_cast<std::size_t>(alignment)])},
                        {"font", font},
                        {"normalTextColor", colorJson(normalTextColor)},
                        {"hoverTextColor", colorJson(hoverTextColor)},
                        {"activeTextColor", colorJson(activeTextColor)}};
    // Most styles draw no background: say so by leaving the keys out.
    if (!normalBackground.empty()) j["normalBackground"] = normalBackground;
    if (!hoverBackground.empty()) j["hoverBackground"] = hoverBackground;
    if (!activeBackground.empty()) j["activeBackground"] = activeBackground;
    return j;
}

} // namespace platform
