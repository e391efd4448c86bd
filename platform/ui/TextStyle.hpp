#pragma once
// The text looks shared by the retained UI's text, the on-screen GUI text and the immediate GUI's
// styles: font style and alignment, named as scene files write them.

#include <span>
#include <string_view>

namespace platform {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline std::span<const std::string_view> enumNames(FontStyle) {
    static constexpr std::string_view names[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    return names;
}

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline std::span<const std::string_view> enumNames(TextAnchor) {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

} // namespace platform
