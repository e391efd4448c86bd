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

void Gui::runPasses(Scene& scene, const Input& input) {
    screen_ = input.screen();
    drawCount_ = 0;
    clickAt_.reset();
    hasClickText_ = false;
    clickUsed_ = false;
    if (queuedAt_) clickAt_ = glm::vec2(queuedAt_->x, screen_.y - queuedAt_->y);
    if (queuedText_) {
        clickText_.assign(*queuedText_);
        hasClickText_ = true;
    }
    // A queued click belongs to this frame only, whether or not a button takes it.
    queuedAt_.reset();
    queuedText_.reset();

    MomentList& drawers = scene.guiDrawers();
    runPass(drawers, GuiPass::Layout);
    if (clickAt_ || hasClickText_) runPass(drawers, GuiPass::Event);
    runPass(drawers, GuiPass::Repaint);
    pass_ = GuiPass::None;
    skin_ = &builtIn_;
    color_ = glm::vec4(1.0f);
}

void Gui::runPass(MomentList& drawers, GuiPass pass) {
    pass_ = pass;
    // Only begun components are listed: one made during this frame waits for the next.
    drawers.walk([&](LogicComponent& c) {
        if (!c.isActiveAndEnabled()) return;
        skin_ = &builtIn_;
        color_ = glm::vec4(1.0f);
        c.onDrawGui();
    });
}

void Gui::record(GuiDraw::Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
                 const Texture* texture) {
    if (pass_ != GuiPass::Repaint) return;
    if (drawCount_ == draws_.size()) draws_.emplace_back();
    GuiDraw& d = draws_[drawCount_++];
    d.kind = kind;
    d.rect = rect;
    d.text.assign(text);
    if (texture)
        d.texture.assign(texture->name);
    else
        d.texture.clear();
    d.color = color_;
    d.textColor = style ? style->normalTextColor : glm::vec4(1.0f);
    d.fontSize = style ? style->fontSize : 0;
    d.fontStyle = style ? style->fontStyle : FontStyle::Normal;
    d.alignment = style ? style->alignment : TextAnchor::UpperLeft;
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
    if (pass_ != GuiPass::Event || clickUsed_) return false;
    const bool hit = (clickAt_ && rect.contains(*clickAt_)) || (hasClickText_ && text == clickText_);
    // The first button under the click takes it, as a finger presses one button.
    if (hit) clickUsed_ = true;
    return hit;
}

void Gui::drawTexture(const Rect& rect, const Texture* texture) {
    if (!texture) return;
    record(GuiDraw::Kind::Texture, rect, {}, nullptr, texture);
}

} // namespace platform
