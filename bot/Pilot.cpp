#include "bot/Pilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "bot/Screen.hpp"

namespace bot {

namespace {

// Nearer than this a plane looks within reach of the guns.
constexpr float kInReach = 280.0f;
// Farther than this it is worth the throttle to close in.
constexpr float kFarOff = 2.0f * kInReach;
// Full stick a fifth of the screen off the nose; gentler nearer, so the nose settles on it.
constexpr float kStickGain = 5.0f;
// A stick gives nothing for a small push from its centre (a tenth of its reach on this one, as
// a thumb soon feels); the pilot pushes a little past it for a small correction, and does not
// bother for one smaller than `kFinest`.
constexpr float kSlackCentre = 0.15f;
constexpr float kFinest = 0.02f;
// A thumb does not bother to move the stick by less than this many pixels.
constexpr float kStickSlack = 1.5f;

// An enemy plane: a plane, or a plain box, in the enemy's red (a grey one on the field is no foe).
bool planeLike(const view::Thing& t) {
    const bool red = t.colour.r > 0.45f && t.colour.g < 0.25f && t.colour.b < 0.25f;
    const bool shaped = Screen::containsWords(t.model, "plane") || (t.model.empty() && t.shape == "box");
    return red && shaped;
}

bool has(const view::ScreenRect& r) { return r.width > 0.0f && r.height > 0.0f; }

// The largest wordless element drawn with that art on the screen's left or right half.
const view::UiElement* drawnAs(const view::View& v, std::string_view art, bool right) {
    const view::UiElement* best = nullptr;
    for (const view::UiElement& e : v.ui()) {
        if (!e.text.empty() || !Screen::containsWords(e.art, art)) continue;
        if ((e.rect.centre().x > v.screen().x * 0.5f) != right) continue;
        if (!best || e.rect.width * e.rect.height > best->rect.width * best->rect.height) best = &e;
    }
    return best;
}

float reachOf(const view::ScreenRect& r) { return std::min(r.width, r.height) * 0.5f; }

} // namespace

void Pilot::begin() {
    Dice dice = dice_;
    *this = Pilot(skill_, 0);
    dice_ = dice;
}

glm::vec2 Pilot::scatter() {
    return glm::vec2(static_cast<float>(dice_.normal()), static_cast<float>(dice_.normal())) * skill_.touchScatter;
}

void Pilot::readKills(const view::View& v) {
    int kills = 0, total = 0;
    if (!Screen::findText(v, [&](std::string_view t) { return Screen::counter(t, kills, total); })) return;
    if (killsShown_ >= 0 && kills > killsShown_) {
        downs_ += kills - killsShown_;
        if (rightOn_ == Right::Fire) hits_ += kills - killsShown_;
    }
    killsShown_ = kills;
}

void Pilot::findControls(const view::View& v) {
    // Told apart by their art and where they are drawn: the stick on the left is the flight stick,
    // the one on the right the throttle, the larger fire button the trigger (the other switches
    // weapons).
    const auto rectOf = [](const view::UiElement* drawn, view::ScreenRect& r) {
        if (drawn) r = drawn->rect;
    };
    rectOf(drawnAs(v, "stick", false), controls_.stick);
    rectOf(drawnAs(v, "stick", true), controls_.throttle);
    rectOf(drawnAs(v, "fire_button", true), controls_.fire);
}

void Pilot::steer(glm::vec2 deflection, Hands& out) {
    if (!has(controls_.stick)) return;
    const glm::vec2 centre = controls_.stick.centre();
    if (!left_.down()) {
        left_.land(centre + scatter(), out);
        return;
    }
    // The stick gives nothing near its centre: a small correction is pushed just past that.
    const float amount = glm::length(deflection);
    if (amount > kFinest && amount < kSlackCentre) deflection *= kSlackCentre / amount;
    const glm::vec2 want = centre + glm::clamp(deflection, -1.0f, 1.0f) * reachOf(controls_.stick);
    const glm::vec2 way = want - left_.at();
    const float length = glm::length(way);
    if (length < kStickSlack) return;
    const float most = skill_.topDragSpeed * static_cast<float>(dt_);
    left_.slide(length > most ? left_.at() + way * (most / length) : want, out);
}

void Pilot::rightHand(bool fire, bool closeIn, Hands& out) {
    const Right wanted = fire && has(controls_.fire)          ? Right::Fire
                         : closeIn && has(controls_.throttle) ? Right::Throttle
                                                              : Right::Off;
    if (wanted != rightGoing_) {
        // Off the control it is on, and a tap's time to reach the next one.
        const view::ScreenRect& to = wanted == Right::Fire ? controls_.fire : controls_.throttle;
        const glm::vec2 from = right_.at();
        right_.lift(out);
        rightOn_ = Right::Off;
        rightGoing_ = wanted;
        if (wanted != Right::Off)
            rightReadyAt_ = now_ + skill_.tapTime(glm::length(to.centre() - from), std::min(to.width, to.height));
    }
    if (rightGoing_ == Right::Off || rightOn_ == rightGoing_ || now_ < rightReadyAt_) {
        if (rightOn_ == Right::Throttle) {
            // Pushed all the way up, as far as the thumb gets this frame.
            const glm::vec2 top = controls_.throttle.centre() + glm::vec2(0.0f, controls_.throttle.height * 0.45f);
            const glm::vec2 way = top - right_.at();
            const float length = glm::length(way);
            const float most = skill_.topDragSpeed * static_cast<float>(dt_);
            if (length >= kStickSlack) right_.slide(length > most ? right_.at() + way * (most / length) : top, out);
        }
        return;
    }
    const view::ScreenRect& on = rightGoing_ == Right::Fire ? controls_.fire : controls_.throttle;
    right_.land(on.centre() + scatter(), out);
    rightOn_ = rightGoing_;
    if (rightOn_ == Right::Fire) ++shots_;
}

void Pilot::act(const view::View& v, double now, Hands& out) {
    dt_ = now_ > 0.0 ? now - now_ : 0.0;
    now_ = now;
    readKills(v);
    findControls(v);
    const view::Thing* target = nullptr;
    for (const view::Thing& t : v.things())
        if (planeLike(t) && (!target || t.distance < target->distance)) target = &t;
    if (!target) {
        sawAt_ = -1.0;
        onTargetSince_ = -1.0;
        judged_ = false;
        rightHand(false, false, out);
        // Hard round the way it last saw one go, nose level.
        steer({lastSeenX_ < 0.0f ? -1.0f : 1.0f, 0.0f}, out);
        return;
    }
    if (sawAt_ < 0.0) {
        sawAt_ = now;
        reactAfter_ = dice_.reaction(skill_);
        const float sigma = skill_.aimWander * (1.0f + target->distance / 60.0f);
        wander_ = glm::vec2(static_cast<float>(dice_.normal()), static_cast<float>(dice_.normal())) * sigma;
    }
    // A moment to see it before the hands move.
    if (now - sawAt_ < reactAfter_) return;
    const glm::vec2 half = v.screen() * 0.5f;
    // Its aim settles to a quarter of its wander over `settle` seconds held on target.
    const double held = onTargetSince_ < 0.0 ? 0.0 : now - onTargetSince_;
    const float steady = 1.0f - 0.75f * static_cast<float>(std::min(1.0, held / skill_.settle));
    const glm::vec2 off = (target->centre + wander_ * steady - half) / half;
    lastSeenX_ = off.x;
    steer(off * kStickGain, out);
    const glm::vec2 size = glm::vec2(target->rect.width, target->rect.height) / half;
    const glm::vec2 nose = glm::max(glm::vec2(0.03f), size);
    const bool inReach = target->distance < kInReach;
    // Once on the trigger the thumb stays for a plane that slips a little off the nose.
    const float keep = rightGoing_ == Right::Fire ? 1.5f : 1.0f;
    const bool underNose = std::fabs(off.x) < keep * nose.x && std::fabs(off.y) < keep * nose.y;
    if (!underNose)
        onTargetSince_ = -1.0;
    else if (onTargetSince_ < 0.0)
        onTargetSince_ = now;
    // Closing on it with the nose nearly there, it may misjudge and fire too soon.
    const bool nearly = std::fabs(off.x) < 3.0f * nose.x && std::fabs(off.y) < 3.0f * nose.y;
    if (!nearly || !inReach) {
        judged_ = false;
        firesEarly_ = false;
    } else if (!judged_) {
        judged_ = true;
        firesEarly_ = dice_.chance(skill_.misjudge);
    }
    rightHand(inReach && (underNose || firesEarly_), target->distance > kFarOff, out);
}

void Pilot::release(Hands& out) {
    left_.lift(out);
    right_.lift(out);
    rightOn_ = rightGoing_ = Right::Off;
}

} // namespace bot
