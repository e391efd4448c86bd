#pragma once
// Draws a scene's 2D layer into a Dear ImGui draw list: the retained UI (images and panels,
// buttons, texts, sliders, scroll bars, GUI pictures and texts) at their rectangles in hierarchy
// order, every picture as its art (UiArt; which art is view/PictureArt's rule, the view's too)
// and never as its texture's name, then what the immediate GUI drew in its last repaint pass,
// then the player's fade. The draw list is in screen pixels with the origin top-left; the
// scene's UI is bottom-left.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/TextStyle.hpp"

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace platform {
class Scene;
class SceneObject;
class Gui;
class Log;
} // namespace platform

namespace window {

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

// Adds a readable face (DejaVu Sans, regular and bold, from the system's fonts; ImGui's own
// when it is missing) to `atlas`. `fontFolder` "" looks in the usual Debian folder.
UiFonts loadUiFonts(ImFontAtlas& atlas, const std::string& fontFolder = "");

// A text as drawn: size and bold markup ("<size=35>", "<b>") taken out, the first size kept.
struct MarkedText {
    std::string text;
    int size = 0; // 0: no size markup
    bool bold = false;
};
void stripMarkup(std::string_view in, MarkedText& out);

class UiPainter {
  public:
    void paint(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, ImDrawList& list,
               const UiFonts& fonts);

  private:
    void paintObject(const platform::SceneObject& object, glm::vec2 screen, ImDrawList& list, const UiFonts& fonts);
    void paintGui(const platform::Gui& gui, ImDrawList& list, const UiFonts& fonts);
    // Where the enemy planes are when they are too far to see or off the screen.
    void paintMarkers(platform::Scene& scene, glm::vec2 screen, ImDrawList& list);
    void text(ImDrawList& list, const UiFonts& fonts, std::string_view raw, int size, platform::FontStyle style,
              glm::vec2 min, glm::vec2 max, const glm::vec4& color, platform::TextAnchor align);

    // A picture drawn as that art (a placeholder when there is none of that name), or a plain
    // panel of the colour for "". A control's art shows however faint its panel is set.
    void picture(ImDrawList& list, std::string_view art, bool control, glm::vec2 min, glm::vec2 max,
                 const glm::vec4& color);
    // A texture without art: a plain tinted panel, its name logged once.
    void placeholder(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max, const glm::vec4& color);

    MarkedText scratch_;
    std::vector<std::string> reported_;
    platform::Log* log_ = nullptr;
};

} // namespace window
