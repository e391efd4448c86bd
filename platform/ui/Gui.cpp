/*
 * Runs an immediate-mode GUI by calling each active component's onDrawGui up to three times a
 * frame. beginFrame() first turns touches and queued clicks into this frame's click and press
 * points; then the Layout, Event and Repaint passes run in that order. The same control calls are
 * made in each pass, and pass_ decides their effect: buttons answer in Event, and record() stores
 * controls in Repaint. Colour and skin are shared state, reset before each component so that one
 * can't affect the next.
 */
#include "platform/ui/Gui.hpp"

#include "platform/core/Scene.hpp"
#include "platform/data/Assets.hpp"
#include "platform/services/Input.hpp"

namespace platform {

Gui::Gui() {
    draws_.reserve(64);
    clickText_.reserve(32);
}

void Gui::queueClick(glm::vec2 screenPosition) { queuedAt_ = screenPosition; }
void Gui::queueClickText(std::string buttonText) { queuedText_ = std::move(buttonText); }

void Gui::beginFrame(const Input& input) {
    screen_ = input.screen();
    drawCount_ = 0;
    // Input has y going up and the GUI has y going down: on a screen 600 high, y 100 becomes 500.
    // screen_ must be set before this is used.
    const auto toGui = [this](glm::vec2 p) { return glm::vec2(p.x, screen_.y - p.y); };
    clickAt_.reset();
    pressAt_.reset();
    hasClickText_ = false;
    clickUsed_ = false;
    for (const Touch& t : input.touches()) {
        // Only the first ended touch clicks, and only the first one still down presses; further
        // fingers are ignored.
        if (t.phase == TouchPhase::Ended && !clickAt_) clickAt_ = toGui(t.position);
        if ((t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) &&
            !pressAt_)
            pressAt_ = toGui(t.position);
    }
    // A driver's click wins over a lifted finger: it is what the script asked for.
    if (queuedAt_) clickAt_ = toGui(*queuedAt_);
    // A text click can stand beside a positional one; button() accepts either, but a single button
    // takes the frame's click.
    if (queuedText_) {
        clickText_.assign(*queuedText_);
        hasClickText_ = true;
    }
    hoverAt_.reset();
    if (pointer_) hoverAt_ = toGui(*pointer_);
    // A queued click belongs to this frame only, whether or not a button takes it.
    queuedAt_.reset();
    // Cleared before the passes run, so a click queued from within onDrawGui survives for the next
    // frame.
    queuedText_.reset();
}

void Gui::runPasses(Scene& scene, const Input& input) {
    beginFrame(input);
    MomentList& drawers = scene.guiDrawers();
    // With nobody drawing, the queued click is already used up and the draw list is already empty.
    if (drawers.size() == 0) return;
    runPass(drawers, GuiPass::Layout);
    if (clickAt_ || hasClickText_) runPass(drawers, GuiPass::Event);
    runPass(drawers, GuiPass::Repaint);
    pass_ = GuiPass::None;
    resetLook();
}

void Gui::resetLook() {
    // Must come before the flag is cleared. Changes to a skin given through setSkin() are not
    // undone; only builtIn_ is restored.
    if (skinHandedOut_) builtIn_ = pristine_;
    skinHandedOut_ = false;
    skin_ = &builtIn_;
    color_ = glm::vec4(1.0f);
}

void Gui::runPass(MomentList& drawers, GuiPass pass) {
    pass_ = pass;
    // Only begun components are listed: one made during this frame waits for the next.
    drawers.walk([&](LogicComponent& c) {
        // Checked again in every pass: a component switched off by a click in Event is not drawn
        // in Repaint.
        if (!c.isActiveAndEnabled()) return;
        resetLook();
        c.onDrawGui();
    });
}

GuiState Gui::stateOf(const Rect& rect) const {
    // Active goes before Hover. clickAt_ counts too, so a button whose finger lifted this frame
    // still draws pressed; a click by text alone doesn't change the look.
    if ((pressAt_ && rect.contains(*pressAt_)) || (clickAt_ && rect.contains(*clickAt_))) return GuiState::Active;
    if (hoverAt_ && rect.contains(*hoverAt_)) return GuiState::Hover;
    return GuiState::Normal;
}

void Gui::record(GuiDraw::Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
                 const Texture* texture) {
    if (pass_ != GuiPass::Repaint) return;
    // draws_ never shrinks, and drawCount_ marks how many entries belong to this frame. A reused
    // entry still holds an older control, so every field has to be written below.
    if (drawCount_ == draws_.size()) draws_.emplace_back();
    GuiDraw& d = draws_[drawCount_++];
    d.kind = kind;
    d.rect = rect;
    d.text.assign(text);
    d.color = color_;
    // Only buttons answer the pointer; labels and boxes always show their normal look.
    d.state = kind == GuiDraw::Kind::Button ? stateOf(rect) : GuiState::Normal;
    if (texture)
        d.texture.assign(texture->name);
    else if (!style)
        d.texture.clear();
    else
        d.texture.assign(d.state == GuiState::Active  ? style->activeBackground
                         : d.state == GuiState::Hover ? style->hoverBackground
                                                      : style->normalBackground);
    if (style) {
        d.textColor = d.state == GuiState::Active  ? style->activeTextColor
                      : d.state == GuiState::Hover ? style->hoverTextColor
                                                   : style->normalTextColor;
        d.fontSize = style->fontSize;
        d.fontStyle = style->fontStyle;
        d.alignment = style->alignment;
        // The fallback is the skin current at the time of this call, which may be one the
        // component set.
        d.font.assign(style->font.empty() ? skin_->font : style->font);
    } else {
        d.textColor = glm::vec4(1.0f);
        d.fontSize = 0;
        d.fontStyle = FontStyle::Normal;
        d.alignment = TextAnchor::UpperLeft;
        d.font.clear();
    }
}

const GuiDraw* Gui::drawn(std::string_view text) const {
    // draws() covers only this frame's entries, not the leftovers behind them. The returned
    // pointer is good until a later frame records over the entry.
    for (const GuiDraw& d : draws())
        if (d.text == text) return &d;
    return nullptr;
}

void Gui::label(const Rect& rect, std::string_view text) { label(rect, text, skin_->label); }
void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    record(GuiDraw::Kind::Label, rect, text, &style, nullptr);
}

void Gui::box(const Rect& rect, std::string_view text) { box(rect, text, skin_->box); }
void Gui::box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    record(GuiDraw::Kind::Box, rect, text, &style, nullptr);
}

bool Gui::button(const Rect& rect, std::string_view text) { return button(rect, text, skin_->button); }
bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    record(GuiDraw::Kind::Button, rect, text, &style, nullptr);
    // Layout and Repaint calls return false, so code behind `if (button(...))` runs once per
    // click, not once per pass.
    if (pass_ != GuiPass::Event || clickUsed_) return false;
    // The text match ignores position: with two buttons reading "OK", the one drawn first takes
    // the click.
    const bool hit = (clickAt_ && rect.contains(*clickAt_)) || (hasClickText_ && text == clickText_);
    // The first button under the click takes it, as a finger presses one button.
    if (hit) clickUsed_ = true;
    return hit;
}

void Gui::drawTexture(const Rect& rect, const Texture* texture) {
    // Returning here keeps an entry with neither picture nor style out of the draw list.
    if (!texture) return;
    record(GuiDraw::Kind::Texture, rect, {}, nullptr, texture);
}

} // namespace platform
