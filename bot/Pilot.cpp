#include "bot/Pilot.hpp"

#include <algorithm>
#include <cmath>

#include "bot/Screen.hpp"

namespace bot {

namespace {

constexpr float kAxisStep = 0.01f; // smaller changes of a stick are not worth a movement
// Nearer than this a plane looks within reach of the guns.
constexpr float kInReach = 280.0f;

// An enemy plane: a plane model, or a plain box in the enemy's red.
bool planeLike(const view::Thing& t) {
    if (Screen::containsWords(t.model, "plane")) return true;
    return t.model.empty() && t.shape == "box" && t.colour.r > 0.45f && t.colour.g < 0.25f && t.colour.b < 0.25f;
}

} // namespace

void Pilot::begin() { *this = Pilot(skill_); }

void Pilot::setStick(const char* name, float value, float& last, Hands& out) {
    value = std::round(std::clamp(value, -1.0f, 1.0f) * 100.0f) / 100.0f;
    if (std::fabs(value - last) < kAxisStep && !(value == 0.0f && last != 0.0f)) return;
    last = value;
    out.sticks.push_back({name, value});
}

void Pilot::trigger(bool fire, Hands& out) {
    if (fire == firing_) return;
    firing_ = fire;
    if (fire) ++shots_;
    out.triggers.push_back({"Fire1", fire});
}

void Pilot::act(const view::View& v, double now, Hands& out) {
    int kills = 0, total = 0;
    if (Screen::findText(v, [&](std::string_view t) { return Screen::counter(t, kills, total); })) {
        if (killsShown_ >= 0 && kills > killsShown_) {
            downs_ += kills - killsShown_;
            if (firing_) hits_ += kills - killsShown_;
        }
        killsShown_ = kills;
    }
    const view::Thing* target = nullptr;
    for (const view::Thing& t : v.things())
        if (planeLike(t) && (!target || t.distance < target->distance)) target = &t;
    if (!target) {
        sawAt_ = -1.0;
        trigger(false, out);
        setStick("Horizontal", 0.5f, turn_, out);
        setStick("Vertical", 0.0f, pitch_, out);
        return;
    }
    if (sawAt_ < 0.0) sawAt_ = now;
    // A moment to see it before the hand moves.
    if (now - sawAt_ < skill_.reaction) return;
    const glm::vec2 half = v.screen() * 0.5f;
    const glm::vec2 off = (target->centre - half) / half;
    // Full stick a fifth of the screen away; gentler nearer, so the nose settles on it.
    setStick("Horizontal", off.x * 5.0f, turn_, out);
    setStick("Vertical", off.y * 5.0f, pitch_, out);
    const glm::vec2 size = glm::vec2(target->rect.width, target->rect.height) / half;
    const bool underNose = std::fabs(off.x) < std::max(0.03f, size.x) && std::fabs(off.y) < std::max(0.03f, size.y);
    trigger(underNose && target->distance < kInReach, out);
}

void Pilot::release(Hands& out) {
    trigger(false, out);
    setStick("Horizontal", 0.0f, turn_, out);
    setStick("Vertical", 0.0f, pitch_, out);
}

} // namespace bot
