#pragma once
// The immediate GUI (frame step 9): layout, event and repaint passes over every component that
// draws one. Drivers queue a click between frames, by screen position or by a button's text; a
// touch that ends this frame clicks where it ended, as a finger lifted from a button.
//
// Components reach it through engine().gui() inside onDrawGui:
//   currentPass()            Layout, Event or Repaint; Event only in a frame with a click
//   label / box / button     a control in GUI pixels (origin top-left, y down); button() is true
//                            in the event pass only, for the first button under the click
//   drawTexture              a picture stretched over a rectangle; a missing texture draws nothing
//   color / setColor         the global GUI colour; white again at the start of each component's call
//   skin / setSkin           the current skin; the built-in one, as it first was, at the start of
//                            each call (a component may change the built-in skin's styles freely)
//   screen()                 the screen size in pixels
//   cursorLock / setCursorLock   the pointer's lock; it stays as set until set again
// Headless, every control drawn in the repaint pass is recorded (draws(), drawn()), cleared each frame.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/GuiSkin.hpp"
#include "platform/ui/Rect.hpp"

namespace platform {

class Scene;
class MomentList;
class Input;
class LogicComponent;
struct Texture;

enum class GuiPass { None, Layout, Event, Repaint };

// The look a control is drawn in: hover while the pointer is over it, active while it is pressed.
enum class GuiState { Normal, Hover, Active };

// Locked: the pointer is held at the centre and hidden; Confined: kept inside the window.
enum class CursorLock { None, Locked, Confined };

// One control drawn in a repaint pass.
struct GuiDraw {
    enum class Kind { Label, Box, Button, Texture };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    std::string texture;   // the picture's name, or the style's background in the drawn state
    glm::vec4 color{1.0f}; // the global GUI colour at the call
    GuiState state = GuiState::Normal;
    glm::vec4 textColor{1.0f}; // the style's text colour in the drawn state
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font; // the style's font, else the current skin's
};

class Gui {
  public:
    Gui();

    // Between frames. The click is in screen pixels (origin bottom-left), as a touch would be.
    void queueClick(glm::vec2 screenPosition);
    void queueClickText(std::string buttonText);
    // Where a mouse pointer hovers, in screen pixels; none on a touch screen.
    void setPointer(std::optional<glm::vec2> screenPosition) { pointer_ = screenPosition; }

    void runPasses(Scene& scene, const Input& input);

    // During onDrawGui.
    GuiPass currentPass() const { return pass_; }
    void label(const Rect& rect, std::string_view text);
    void label(const Rect& rect, std::string_view text, const GuiStyle& style);
    void box(const Rect& rect, std::string_view text);
    void box(const Rect& rect, std::string_view text, const GuiStyle& style);
    bool button(const Rect& rect, std::string_view text);
    bool button(const Rect& rect, std::string_view text, const GuiStyle& style);
    void drawTexture(const Rect& rect, const Texture* texture);

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }
    GuiSkin& skin() {
        skinHandedOut_ = true;
        return *skin_;
    }
    // Null goes back to the built-in skin. The skin must outlive the component's call.
    void setSkin(GuiSkin* skin) { skin_ = skin ? skin : &builtIn_; }
    glm::vec2 screen() const { return screen_; }
    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }

    // What the last frame's repaint pass drew, in order.
    std::span<const GuiDraw> draws() const { return {draws_.data(), drawCount_}; }
    // The first control of the last repaint pass with this text, or null.
    const GuiDraw* drawn(std::string_view text) const;
    // True while a click waits for the next frame's event pass.
    bool clickQueued() const { return queuedAt_.has_value() || queuedText_.has_value(); }
    // Whether a button took the last frame's click.
    bool clickTaken() const { return clickUsed_; }

  private:
    void beginFrame(const Input& input);
    void record(GuiDraw::Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
                const Texture* texture);
    GuiState stateOf(const Rect& rect) const;
    void runPass(MomentList& drawers, GuiPass pass);
    // The built-in skin as it first was, and the plain colour, for the next call.
    void resetLook();

    const GuiSkin pristine_ = GuiSkin::builtIn();
    GuiSkin builtIn_ = pristine_;
    GuiSkin* skin_ = &builtIn_;
    // Set when skin() hands the skin out: only then can the built-in one have changed, so only
    // then is it copied back (its styles hold strings).
    bool skinHandedOut_ = false;
    glm::vec4 color_{1.0f};
    glm::vec2 screen_{0.0f};
    GuiPass pass_ = GuiPass::None;
    CursorLock cursorLock_ = CursorLock::None;

    std::optional<glm::vec2> queuedAt_;
    std::optional<std::string> queuedText_;
    std::optional<glm::vec2> pointer_;
    // This frame's click and pointers, already in GUI pixels.
    std::optional<glm::vec2> clickAt_;
    std::optional<glm::vec2> hoverAt_;
    std::optional<glm::vec2> pressAt_; // a finger held down
    std::string clickText_;
    bool hasClickText_ = false;
    bool clickUsed_ = false;

    // Entries are reused frame after frame, so a steady GUI allocates nothing.
    std::vector<GuiDraw> draws_;
    std::size_t drawCount_ = 0;
};

} // namespace platform
