/*
 * Turns one moment of a scene's 2D state into draw-list commands, where whatever is added later
 * covers what came before. The entry is paint, which lays down enemy markers, the scope, the
 * retained hierarchy, the immediate-GUI commands and last the fade. Pictures without art end in
 * placeholder, and texts go through text, which parses markup into a shared scratch buffer.
 * Retained rectangles and projected points have y growing upward and are flipped against the
 * screen height here, while immediate-GUI rectangles are used as they come. The list of names
 * already reported outlives a frame; the log pointer is taken anew at the start of each paint.
 */
#include "window/UiPainter.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <filesystem>
#include <optional>

#include <glm/geometric.hpp>

#include <imgui.h>

#include "platform/core/Scene.hpp"
#include "platform/data/Assets.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/VirtualJoystickPad.hpp"
#include "platform/render/ModelLibrary.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/GuiLabel.hpp"
#include "platform/ui/GuiPicture.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"
#include "view/PictureArt.hpp"
#include "window/Palette.hpp"
#include "window/UiArt.hpp"
#include "window/ViewCamera.hpp"

namespace window {

namespace {

using platform::TextAnchor;

// Tested in both paint and paintGui: one draws this texture early and the other skips it, so both
// must compare the same name or the scope is drawn twice or not at all.
constexpr std::string_view kScopeArt = "scope";

// Clamps before scaling because callers can pass tints above 1 (a GUI picture's colour is
// doubled), and a larger value would spill into the next channel's bits. The added 0.5 rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
ImU32 rgba(const glm::vec4& c) {
    const auto byte = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A retained-UI rectangle (origin bottom-left) as draw-list corners (origin top-left).
void corners(const platform::Rect& r, glm::vec2 screen, glm::vec2& min, glm::vec2& max) {
    // The upper edge of a y-up rectangle becomes the smaller y. On a screen 720 high, a rectangle
    // at y 100 with height 50 spans 570 to 620.
    min = {r.x, screen.y - (r.y + r.height)};
    max = {r.x + r.width, screen.y - r.y};
}

ImVec2 im(glm::vec2 v) { return {v.x, v.y}; }

// Gives null both for a missing component and for a disabled one, so callers can test it directly
// in an if. The object's own active flag is paintObject's business.
template <class T> const T* enabledOn(const platform::SceneObject& o) {
    const T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// A slider or scroll bar: along its long side, filled from its low end (the left, or the foot of an
// upright one), the knob as wide as the short side allows.
void bar(ImDrawList& list, glm::vec2 min, glm::vec2 max, float fraction, bool live) {
    // A value outside its limits would otherwise put the fill and the knob beyond the track.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const float h = max.y - min.y, w = max.x - min.x;
    const bool upright = h > w;
    // Cutting 35 per cent from both edges of the short side leaves a track of 30 per cent: a bar
    // 20 pixels high gets a track from 7 to 13.
    const glm::vec2 trackMin = upright ? glm::vec2{min.x + w * 0.35f, min.y} : glm::vec2{min.x, min.y + h * 0.35f};
    const glm::vec2 trackMax = upright ? glm::vec2{max.x - w * 0.35f, max.y} : glm::vec2{max.x, max.y - h * 0.35f};
    // Screen y grows downward, so an upright bar measures back from max.y: fraction 0 is at the
    // foot, 1 at the top.
    const glm::vec2 at = upright ? glm::vec2{(min.x + max.x) * 0.5f, max.y - h * fraction}
                                 : glm::vec2{min.x + w * fraction, (min.y + max.y) * 0.5f};
    list.AddRectFilled(im(trackMin), im(trackMax), IM_COL32(40, 44, 52, 220), 3.0f);
    if (upright)
        list.AddRectFilled(ImVec2(trackMin.x, at.y), im(trackMax), IM_COL32(90, 150, 220, 230), 3.0f);
    else
        list.AddRectFilled(im(trackMin), ImVec2(at.x, trackMax.y), IM_COL32(90, 150, 220, 230), 3.0f);
    // This is a radius, so the knob spans 90 per cent of the short side. The floor of 6 keeps it
    // visible on a thin bar, where it may stick out of the rectangle.
    const float knob = std::max(6.0f, std::min(w, h) * 0.45f);
    list.AddCircleFilled(im(at), knob, live ? IM_COL32(235, 238, 245, 255) : IM_COL32(150, 150, 150, 255));
}

} // namespace

// Each face is looked up on its own, and a missing one gets a fallback, so text can pick either
// slot. The atlas owns the fonts; UiFonts only points at them.
UiFonts loadUiFonts(ImFontAtlas& atlas, const std::string& fontFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fontFolder.empty() ? fs::path("/usr/share/fonts/truetype/dejavu") : fs::path(fontFolder);
    // Latin, and the few signs the game's texts use.
    static ImVector<ImWchar> ranges;
    // ImGui keeps the pointer to the ranges and reads them when the atlas is built, after this
    // function has returned, so the array has to be static. It is filled on the first call and
    // reused later.
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(atlas.GetGlyphRangesDefault());
        builder.AddText("∞•…–—‘’“”€£×÷←→↑↓★☆✓✔");
        builder.BuildRanges(&ranges);
    }
    constexpr float kSize = 40.0f; // drawn smaller or larger than this, it scales
    UiFonts fonts;
    std::error_code ec;
    // The error_code overload makes an unreadable folder count as a missing file instead of
    // throwing.
    for (auto [file, slot] : {std::pair{"DejaVuSans.ttf", &fonts.regular}, {"DejaVuSans-Bold.ttf", &fonts.bold}})
        if (fs::is_regular_file(folder / file, ec))
            *slot = atlas.AddFontFromFileTTF((folder / file).string().c_str(), kSize, nullptr, ranges.Data);
    // Regular is settled first because bold falls back on it.
    if (!fonts.regular) fonts.regular = atlas.AddFontDefault();
    if (!fonts.bold) fonts.bold = fonts.regular;
    return fonts;
}

// Copies the text without the tags it knows, reusing the buffer in `out`. The result has one style
// for the whole text: a bold tag around one word makes all of it bold, closing tags have no
// effect, and italic and colour tags are simply dropped.
void stripMarkup(std::string_view in, MarkedText& out) {
    out.text.clear();
    out.size = 0;
    out.bold = false;
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == '<') {
            const std::size_t close = in.find('>', i);
            // An opening bracket with no closing one yields an empty tag, which is not known, so
            // the bracket is copied as text: "a < b" comes out unchanged.
            const std::string_view tag =
                close == std::string_view::npos ? std::string_view() : in.substr(i + 1, close - i - 1);
            const bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                               tag == "/color" || tag.starts_with("size=") || tag.starts_with("color=");
            if (known) {
                if (tag == "b") out.bold = true;
                if (tag.starts_with("size=") && out.size == 0) {
                    int n = 0;
                    // Skips the five characters of "size=" and stops at the tag's end, since the
                    // view is not null-terminated. Text without digits or an overflowing number
                    // leaves n at 0, which counts as no size, so a later size tag may still apply.
                    // A size of 900 becomes 400.
                    std::from_chars(tag.data() + 5, tag.data() + tag.size(), n);
                    out.size = std::clamp(n, 0, 400);
                }
                i = close + 1;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 sequences whole, as no byte of a multi-byte character
        // equals an ASCII bracket.
        out.text += in[i++];
    }
}

// Settles the size first (shrink, then wrap) and only then the position, which depends on the
// measured extent. Height is not limited, so a tall text runs past its box.
void UiPainter::text(ImDrawList& list, const UiFonts& fonts, std::string_view raw, int size, platform::FontStyle style,
                     glm::vec2 min, glm::vec2 max, const glm::vec4& color, TextAnchor align) {
    // Every call overwrites scratch_, and begin and end below point into it, so it must not change
    // before AddText has run.
    stripMarkup(raw, scratch_);
    if (scratch_.text.empty() || color.a <= 0.0f) return;
    const bool bold =
        scratch_.bold || style == platform::FontStyle::Bold || style == platform::FontStyle::BoldAndItalic;
    ImFont* font = bold ? fonts.bold : fonts.regular;
    // A size in the markup wins over the caller's; 16 is used when neither is positive.
    float px = static_cast<float>(scratch_.size > 0 ? scratch_.size : (size > 0 ? size : 16));
    const char* begin = scratch_.text.data();
    const char* end = begin + scratch_.text.size();
    const float width = max.x - min.x;
    ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, 0.0f, begin, end);
    // A text wider than its box shrinks to fit, down to half its size; past that it wraps.
    if (width > 1.0f && extent.x > width) {
        // In a box 200 wide, a text 300 wide at 20 pixels shrinks to 13.3 and fits. One 600 wide
        // would need 6.7, stops at 10, is still 300 wide and goes on to wrap.
        const float fitted = std::max(px * width / extent.x, px * 0.5f);
        px = fitted;
        extent = font->CalcTextSizeA(px, FLT_MAX, 0.0f, begin, end);
    }
    float wrap = 0.0f;
    if (width > 1.0f && extent.x > width) {
        wrap = width;
        extent = font->CalcTextSizeA(px, FLT_MAX, wrap, begin, end);
    }
    // Needs TextAnchor to number its values row by row from the upper left: 5 gives column 2, row
    // 1, the middle right.
    const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    const float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - extent.x) * 0.5f : max.x - extent.x;
    const float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - extent.y) * 0.5f : max.y - extent.y;
    // Wrapped text starts at the left edge whatever the column, while its row still sets y. A wrap
    // of 0 tells AddText not to wrap.
    list.AddText(font, px, ImVec2(wrap > 0.0f ? min.x : x, y), rgba(color), begin, end, wrap);
}

// Draws an object and then its children, so children lie over their parent and later siblings over
// earlier ones. An inactive object hides its whole subtree; one without an enabled rectangle draws
// nothing itself, but its children are still visited.
void UiPainter::paintObject(const platform::SceneObject& object, glm::vec2 screen, ImDrawList& list,
                            const UiFonts& fonts) {
    if (!object.activeSelf()) return;
    if (const auto* rect = enabledOn<platform::UIRect>(object)) {
        glm::vec2 min, max;
        corners(rect->screenRect(screen), screen, min, max);
        const auto* image = enabledOn<platform::UIImage>(object);
        // Which art a picture is drawn with is the view's to say (view/PictureArt.hpp).
        const bool control = !view::controlArt(object).empty();
        if (image)
            picture(list, view::pictureArt(object, image->texture), control, min, max, image->color);
        else if (enabledOn<platform::VirtualJoystickPad>(object))
            picture(list, view::pictureArt(object, nullptr), control, min, max, {1, 1, 1, 1});
        if (const auto* button = enabledOn<platform::UIButton>(object)) {
            // The frame fades together with the image, so a hidden image leaves no border behind.
            // Without an image the button gets a plate of its own and a frame at full strength.
            const float alpha = image ? image->color.a : 1.0f;
            if (!image)
                list.AddRectFilled(im(min), im(max),
                                   button->interactable ? IM_COL32(52, 72, 104, 230) : IM_COL32(70, 70, 76, 200), 6.0f);
            list.AddRect(im(min), im(max), rgba({0.9f, 0.92f, 1.0f, (button->interactable ? 0.8f : 0.3f) * alpha}),
                         6.0f, 0, 2.0f);
        }
        if (const auto* slider = enabledOn<platform::UISlider>(object)) {
            // Equal limits would divide by zero, so the knob then rests at the low end. With
            // limits 10 and 30, a value of 15 gives 0.25.
            const float range = slider->maxValue - slider->minValue;
            bar(list, min, max, range != 0.0f ? (slider->value - slider->minValue) / range : 0.0f,
                slider->interactable);
        }
        // A scroll bar's value is used as the fraction itself.
        if (const auto* scroll = enabledOn<platform::UIScrollBar>(object))
            bar(list, min, max, scroll->value, scroll->interactable);
        // Half grey is the picture as it is.
        if (const auto* gui = enabledOn<platform::GuiPicture>(object))
            picture(list, view::pictureArt(object, gui->texture), control, min, max, gui->color * 2.0f);
        if (const auto* label = enabledOn<platform::UIText>(object))
            text(list, fonts, label->text, label->fontSize, label->fontStyle, min, max, label->color,
                 TextAnchor::MiddleCenter);
        // The text size follows the rectangle, not the label: 60 per cent of its height but at
        // least 12, so a box 50 high gives 30.
        if (const auto* caption = enabledOn<platform::GuiLabel>(object))
            text(list, fonts, caption->text, static_cast<int>(std::max(12.0f, (max.y - min.y) * 0.6f)),
                 caption->fontStyle, min, max, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
    }
    for (const auto& child : object.children()) paintObject(*child, screen, list, fonts);
}

void UiPainter::picture(ImDrawList& list, std::string_view art, bool control, glm::vec2 min, glm::vec2 max,
                        const glm::vec4& color) {
    // Comes before the control rule below, so an alpha of 0 hides even a control.
    if (color.a <= 0.0f) return;
    if (art.empty()) {
        list.AddRectFilled(im(min), im(max), rgba(color));
        return;
    }
    // A control is seen however faint its panel is set.
    const glm::vec4 tint = control ? glm::vec4(1, 1, 1, std::clamp(color.a * 2.0f, 0.6f, 1.0f)) : color;
    // For a control, a panel alpha of 0.2 gives art at 0.6 and 0.4 gives 0.8, in white. The
    // placeholder gets the panel's own colour instead of that tint.
    if (!drawArt(list, art, min, max, tint)) placeholder(list, art, min, max, color);
}

void UiPainter::placeholder(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max,
                            const glm::vec4& color) {
    list.AddRectFilled(im(min), im(max), rgba(color * textureColor(name)), 4.0f);
    // The panel is drawn on every frame, so without this check the log would grow by a line per
    // frame for each such picture.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    if (log_) log_->write("UI: no art for texture \"" + std::string(name) + "\"; drawn as a plain panel");
}

// Replays the recorded commands in their order, so later ones cover earlier ones.
void UiPainter::paintGui(const platform::Gui& gui, ImDrawList& list, const UiFonts& fonts) {
    using Kind = platform::GuiDraw::Kind;
    for (const platform::GuiDraw& d : gui.draws()) {
        const glm::vec2 min{d.rect.x, d.rect.y}, max{d.rect.x + d.rect.width, d.rect.y + d.rect.height};
        // Texts are tinted by both colours, faces and frames by the general one alone.
        const glm::vec4 ink = d.textColor * d.color;
        switch (d.kind) {
        case Kind::Label:
            text(list, fonts, d.text, d.fontSize, d.fontStyle, min, max, ink, d.alignment);
            break;
        case Kind::Box:
            list.AddRectFilled(im(min), im(max), rgba(glm::vec4(0.05f, 0.05f, 0.08f, 0.6f) * d.color), 4.0f);
            // Only a Label follows its own alignment; a Box puts its text at the top centre and a
            // Button in the middle.
            text(list, fonts, d.text, d.fontSize, d.fontStyle, min, max, ink, TextAnchor::UpperCenter);
            break;
        case Kind::Button: {
            const glm::vec4 face = d.state == platform::GuiState::Active  ? glm::vec4(0.16f, 0.2f, 0.28f, 0.95f)
                                   : d.state == platform::GuiState::Hover ? glm::vec4(0.34f, 0.42f, 0.56f, 0.95f)
                                                                          : glm::vec4(0.24f, 0.3f, 0.4f, 0.92f);
            list.AddRectFilled(im(min), im(max), rgba(face * d.color), 4.0f);
            list.AddRect(im(min), im(max), rgba(glm::vec4(0.85f, 0.88f, 0.95f, 0.7f) * d.color), 4.0f);
            text(list, fonts, d.text, d.fontSize, d.fontStyle, min, max, ink, TextAnchor::MiddleCenter);
            break;
        }
        case Kind::Texture:
            if (d.texture == kScopeArt) break; // drawn first
            if (!drawArt(list, d.texture, min, max, d.color)) placeholder(list, d.texture, min, max, d.color);
            break;
        }
    }
}

void UiPainter::paintMarkers(platform::Scene& scene, glm::vec2 screen, ImDrawList& list) {
    // An enemy plane too far off to make out gets a ring; one off the screen an arrow at its edge,
    // pointing the way to turn.
    const ViewCamera camera = ViewCamera::of(scene, screen);
    const ImU32 red = IM_COL32(255, 70, 60, 230), shade = IM_COL32(0, 0, 0, 120);
    for (platform::LogicComponent* c : scene.components()) {
        // Compares the exact type, which is what makes the static_cast below valid; derived types
        // are passed over.
        if (&c->type() != &platform::Renderer::staticType() || !c->isActiveAndEnabled()) continue;
        const auto& r = *static_cast<const platform::Renderer*>(c);
        if (r.model != "plane" || !r.object().compareTag("Enemy") || !r.isVisible()) continue;
        const platform::ModelBounds bounds = platform::ModelLibrary::drawnBounds(r);
        const glm::vec3 centre = bounds.centre();
        const glm::vec4 eye = camera.view * glm::vec4(centre, 1.0f);
        // The camera looks along negative z. A point behind it would project mirrored, so it is
        // not projected and goes on to the arrow.
        const std::optional<glm::vec2> at = eye.z < 0.0f ? camera.project(centre, screen) : std::nullopt;
        const bool inside = at && at->x >= 0.0f && at->y >= 0.0f && at->x <= screen.x && at->y <= screen.y;
        if (inside) {
            // The plane's radius in pixels: half the diagonal of its bounds, scaled by the
            // projection and half the screen height, over its distance. With a scale of 2 on a
            // screen 720 high, a half-diagonal of 10 gives 7.2 at distance 1000, which gets a
            // ring, and 18 at 400, which is big enough to see without one.
            const float across = glm::length(bounds.max - bounds.min) * 0.5f * camera.projection[1][1] * screen.y *
                                 0.5f / std::max(-eye.z, 0.01f);
            if (across > 14.0f) continue;
            const ImVec2 p(at->x, screen.y - at->y);
            // The wider dark circle underneath gives the red one an outline.
            list.AddCircle(p, 16.0f, shade, 32, 4.0f);
            list.AddCircle(p, 16.0f, red, 32, 2.0f);
            continue;
        }
        // The direction in eye space also holds for a plane behind the camera, where there is no
        // projected point.
        glm::vec2 way(eye.x, eye.y);
        // A plane straight behind has no sideways direction and could not be normalized; its arrow
        // points down.
        if (glm::length(way) < 1e-4f) way = {0.0f, -1.0f};
        way = glm::normalize(way);
        const glm::vec2 half = screen * 0.5f - glm::vec2(34.0f);
        const float reach = std::min(std::fabs(way.x) > 1e-4f ? half.x / std::fabs(way.x) : 1e9f,
                                     std::fabs(way.y) > 1e-4f ? half.y / std::fabs(way.y) : 1e9f);
        const glm::vec2 tip = screen * 0.5f + glm::vec2(way.x, -way.y) * reach;
        const glm::vec2 d(way.x, -way.y), side(-d.y, d.x);
        const auto pt = [](glm::vec2 v) { return ImVec2(v.x, v.y); };
        // Reaches 4 pixels further at the tip and the back and 3 at the sides than the red
        // triangle, as its outline.
        list.AddTriangleFilled(pt(tip + d * 4.0f), pt(tip - d * 22.0f + side * 13.0f),
                               pt(tip - d * 22.0f - side * 13.0f), shade);
        list.AddTriangleFilled(pt(tip), pt(tip - d * 18.0f + side * 10.0f), pt(tip - d * 18.0f - side * 10.0f), red);
    }
}

void UiPainter::paint(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, ImDrawList& list,
                      const UiFonts& fonts) {
    log_ = &scene.engine().log();
    // Added first, so that controls at the screen's edge cover the arrows.
    paintMarkers(scene, screen, list);
    // The scope goes under the controls, so the thumbs still find them while zoomed.
    for (const platform::GuiDraw& d : gui.draws())
        if (d.kind == platform::GuiDraw::Kind::Texture && d.texture == kScopeArt)
            drawArt(list, d.texture, {d.rect.x, d.rect.y}, {d.rect.x + d.rect.width, d.rect.y + d.rect.height},
                    d.color);
    for (const auto& root : scene.roots()) paintObject(*root, screen, list, fonts);
    paintGui(gui, list, fonts);
    // The player's fade to black on a restart covers everything.
    for (platform::LogicComponent* c : scene.components())
        if (&c->type() == &platform::ShooterPlayer::staticType() && c->isActiveAndEnabled()) {
            // The loop ends at the first active player, so only that one's fade counts.
            const float alpha = static_cast<const platform::ShooterPlayer*>(c)->fadeAlpha;
            if (alpha > 0.0f) list.AddRectFilled(ImVec2(0, 0), im(screen), rgba({0, 0, 0, alpha}));
            break;
        }
}

} // namespace window
