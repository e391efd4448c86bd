/*
 * Sums kill points and rebuilds the whole label text after each change, so the label is never read
 * back and may be absent without affecting the totals.
 */
#include "platform/packages/SniperScore.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

void SniperScore::describe(FieldVisitor& v) {
    v.scene("label", label, "Label showing the score");
    v.runtime("score", score_, "Points so far");
    v.runtime("kills", kills_, "Kills so far");
    v.runtime("lastDistance", lastDistance_, "Distance of the last scoring shot");
}

// Shows "Score 0" before the first kill.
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
    // The kill count decides, not the distance, so a kill at 0 still shows one. 149.6 is rounded
    // to "(150 m)".
    if (kills_ > 0) text += "  (" + std::to_string(static_cast<int>(std::lround(lastDistance_))) + " m)";
    label->text = std::move(text);
}

} // namespace platform

using platform::SniperScore;
FS_ENGINE_COMPONENT(SniperScore, "The sniper rig's score: kill points and the last shot's distance")
