#include "platform/packages/SniperScore.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

void SniperScore::describe(FieldVisitor& v) {
    v.scene("label", label);
    v.runtime("score", score_);
    v.runtime("kills", kills_);
    v.runtime("lastDistance", lastDistance_);
}

void SniperScore::onBegin() { show(); }

void SniperScore::addScore(int points, float distance) {
    score_ += points;
    ++kills_;
    lastDistance_ = distance;
    show();
}

void SniperScore::show() {
    if (!label) return;
    std::string text = "Score " + std::to_string(score_);
    if (kills_ > 0) text += "  (" + std::to_string(static_cast<int>(std::lround(lastDistance_))) + " m)";
    label->text = std::move(text);
}

} // namespace platform

using platform::SniperScore;
FS_ENGINE_COMPONENT(SniperScore)
