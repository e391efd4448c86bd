#include "bot/Fighter.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "bot/Screen.hpp"

namespace bot {

namespace {

constexpr float kPi = 3.14159265f;
constexpr double kFrame = 1.0 / 60.0;
// The rifle by ear: a shot, the bolt worked for a little over a second, a reload after five.
constexpr double kBolt = 1.25;
constexpr double kReload = 2.6;
constexpr int kMagazine = 5;
// How long after a shot it watches for what the shot did.
constexpr double kShotWatch = 0.6;
// Shots at one enemy that show nothing before it looks elsewhere: it may be out of reach.
constexpr int kMissesBeforeDoubt = 4;
// Farther than this it walks closer while it aims.
constexpr float kWalkCloser = 150.0f;
// How long it goes on looking where it last saw someone.
constexpr double kChase = 8.0;
// Forgotten after this long unseen.
constexpr double kMemory = 30.0;
// Looking for what it cannot see: turns around this many times (walking on between them)
// before it says it has run out of ideas.
constexpr int kSearches = 6;

bool has(const view::ScreenRect& r) { return r.width > 0.0f && r.height > 0.0f; }

float wrap(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

bool named(std::string_view name, std::string_view part) { return Screen::containsWords(name, part); }

// A person in a uniform, on their feet: what it shoots at. A plain capsule in a colour (not grey
// or white) is a figure too, until every figure has a model.
bool enemyLike(const view::Thing& t) {
    if (t.pose == view::Pose::Lying) return false;
    if (named(t.model, "soldier") || named(t.model, "officer") || named(t.model, "runner")) return true;
    if (!t.model.empty() || t.shape != "capsule") return false;
    const float hi = std::max({t.colour.r, t.colour.g, t.colour.b});
    const float lo = std::min({t.colour.r, t.colour.g, t.colour.b});
    return hi - lo > 0.12f && t.colour.a > 0.5f;
}

// A spray of blood where a bullet struck a body.
bool bloodLike(const view::Thing& t) {
    if (named(t.model, "blood") || named(t.model, "puff")) return true;
    return t.model.empty() && t.shape == "sphere" && t.colour.r > 0.5f && t.colour.g < 0.2f && t.colour.b < 0.2f;
}

// The flag that marks a place the level wants it to reach.
bool goalLike(const view::Thing& t) { return named(t.model, "flag") || named(t.model, "beacon"); }

// Where it puts the crosshair on a figure: the middle of the chest.
glm::vec2 aimPointOf(const view::Thing& t) { return {t.centre.x, t.rect.y + t.rect.height * 0.6f}; }

} // namespace

Fighter::Fighter(Skill skill, std::uint32_t seed) : skill_(skill), dice_(seed * 2654435761u + 17u) {}

void Fighter::begin() {
    // What it learned about the controls and the game holds from level to level.
    Fighter next(skill_, 0);
    next.dice_ = dice_;
    next.gain_ = gain_;
    next.confirmPause_ = confirmPause_;
    *this = std::move(next);
}

float Fighter::pixelsPerDegree(const view::View& v) const {
    const float fov = std::clamp(v.fieldOfView(), 1.0f, 170.0f);
    const float focal = v.screen().y * 0.5f / std::tan(fov * 0.5f * kPi / 180.0f);
    return focal * kPi / 180.0f;
}

glm::vec2 Fighter::bearingOf(const view::View& v, glm::vec2 screen) const {
    const float fov = std::clamp(v.fieldOfView(), 1.0f, 170.0f);
    const float focal = v.screen().y * 0.5f / std::tan(fov * 0.5f * kPi / 180.0f);
    const glm::vec2 off = screen - v.screen() * 0.5f;
    return {yaw_ + std::atan(off.x / focal) * 180.0f / kPi, pitch_ + std::atan(off.y / focal) * 180.0f / kPi};
}

Fighter::Contact* Fighter::contact(int id) {
    for (Contact& c : contacts_)
        if (c.id == id) return &c;
    return nullptr;
}

void Fighter::findControls(const view::View& v) {
    const auto rectOf = [&](std::string_view name, view::ScreenRect& r) {
        if (const view::UiElement* e = Screen::control(v, name)) r = e->rect;
    };
    // Told apart by how they are drawn: the round stick, the aim pad, the shoot and zoom buttons.
    rectOf("stick", controls_.move);
    rectOf("pad", controls_.aim);
    rectOf("shoot_button", controls_.shoot);
    rectOf("zoom_button", controls_.zoom);
}

void Fighter::reckonTurn(const view::View& v) {
    yaw_ = wrap(yaw_ + lastDrag_.x * gain_.x);
    pitch_ = std::clamp(pitch_ + lastDrag_.y * gain_.y, -89.0f, 89.0f);
    // Things that stand still shift on the screen only because the view turned: how far they
    // shifted for the drag says what a pixel of drag turns.
    stillsNow_.clear();
    // Small, whole and away from the edges: a big or cut-off picture's middle does not move with
    // the turn alone.
    const glm::vec2 screen = v.screen();
    for (const view::Thing& t : v.things())
        if (!t.moved && t.distance > 15.0f && t.rect.width < 150.0f && t.rect.height < 150.0f && t.rect.x > 1.0f &&
            t.rect.y > 1.0f && t.rect.x + t.rect.width < screen.x - 1.0f && t.rect.y + t.rect.height < screen.y - 1.0f)
            stillsNow_.push_back({t.centre, t.distance});
    const float ppd = pixelsPerDegree(v);
    if (v.fieldOfView() == lastFieldOfView_) {
        glm::vec2 sum(0.0f);
        glm::vec2 count(0.0f);
        for (const Still& now : stillsNow_) {
            const Still* best = nullptr;
            float bestGap = 120.0f;
            for (const Still& before : stills_) {
                if (std::fabs(before.distance / now.distance - 1.0f) > 0.03f) continue;
                const float gap = glm::length(now.centre - before.centre);
                if (gap < bestGap) best = &before, bestGap = gap;
            }
            if (!best) continue;
            const glm::vec2 turned = -(now.centre - best->centre) / ppd;
            for (int axis = 0; axis < 2; ++axis)
                if (std::fabs(lastDrag_[axis]) > 2.0f) {
                    sum[axis] += turned[axis] / lastDrag_[axis];
                    count[axis] += 1.0f;
                }
        }
        for (int axis = 0; axis < 2; ++axis) {
            if (count[axis] <= 0.0f) continue;
            const float g = sum[axis] / count[axis];
            if (g > 0.05f && g < 1.5f) gain_[axis] = gain_[axis] * 0.7f + g * 0.3f;
        }
    }
    std::swap(stills_, stillsNow_);
    lastFieldOfView_ = v.fieldOfView();
}

void Fighter::see(const view::View& v, double now) {
    const float ppd = pixelsPerDegree(v);
    for (Contact& c : contacts_) c.visible = false;
    int visible = 0;
    for (const view::Thing& t : v.things())
        if (enemyLike(t)) ++visible;
    for (const view::Thing& t : v.things()) {
        if (!enemyLike(t)) continue;
        const glm::vec2 at = aimPointOf(t);
        const glm::vec2 bearing = bearingOf(v, at);
        const float size = std::max(t.rect.width, t.rect.height) / ppd;
        Contact* match = nullptr;
        float best = 0.0f;
        for (Contact& c : contacts_) {
            if (c.visible) continue;
            const float tolerance = std::max(1.5f, 2.0f * size) + static_cast<float>(now - c.lastSeen) * 10.0f;
            const float gap = std::hypot(wrap(bearing.x - c.yaw), bearing.y - c.pitch);
            if (gap > tolerance || std::fabs(t.distance / std::max(c.distance, 0.1f) - 1.0f) > 0.35f) continue;
            if (!match || gap < best) match = &c, best = gap;
        }
        if (!match) {
            Contact c;
            c.id = nextId_++;
            c.firstSeen = now;
            // A new face: a moment to see it, and longer when there are several to choose from.
            c.noticedAt = now + dice_.reaction(skill_) + skill_.choice * std::log2(static_cast<double>(visible));
            contacts_.push_back(c);
            match = &contacts_.back();
        }
        // How fast it crosses the view (degrees a second), smoothed over a few looks.
        if (const float dt = static_cast<float>(now - match->lastSeen); dt > 0.0f && dt < 0.5f) {
            const glm::vec2 drift(wrap(bearing.x - match->yaw) / dt, (bearing.y - match->pitch) / dt);
            match->drift = match->drift * 0.7f + drift * 0.3f;
        }
        match->yaw = bearing.x;
        match->pitch = bearing.y;
        match->distance = t.distance;
        match->lastSeen = now;
        match->visible = true;
        match->running = t.pose == view::Pose::Running;
        match->screen = at;
        match->width = t.rect.width;
        match->height = t.rect.height;
    }
    if (visible > 0) lastSawSomething_ = now;
    // What it should see where it looks, and does not, is gone: down, or behind something.
    const float halfWide = v.screen().x * 0.5f / ppd, halfHigh = v.screen().y * 0.5f / ppd;
    for (std::size_t i = contacts_.size(); i-- > 0;) {
        const Contact& c = contacts_[i];
        if (c.visible) continue;
        const bool inView =
            std::fabs(wrap(c.yaw - yaw_)) < halfWide * 0.8f && std::fabs(c.pitch - pitch_) < halfHigh * 0.8f;
        if ((inView && now - c.lastSeen > 0.3) || now - c.lastSeen > kMemory) {
            // The one it just shot at, gone from where it stood: the shot brought it down.
            if (c.id == shotTarget_ && shotAt_ >= 0.0 && now - shotAt_ < kShotWatch + 0.5 && inView) {
                if (!shotStruck_) struck(now);
                shotAt_ = -1.0;
            }
            if (c.id == target_) target_ = 0;
            contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Fighter::struck(double now) {
    ++hits_;
    shotStruck_ = true;
    hitAwaitingCount_ = now;
}

void Fighter::watchShot(const view::View& v, double now) {
    if (shotAt_ < 0.0 || shotStruck_) {
        if (shotAt_ >= 0.0 && now - shotAt_ > kShotWatch) shotAt_ = -1.0;
        return;
    }
    if (bloodNearCrosshair(v) > bloodBefore_) return struck(now);
    if (now - shotAt_ > kShotWatch) {
        if (Contact* c = contact(shotTarget_)) ++c->misses;
        shotAt_ = -1.0;
    }
}

int Fighter::bloodNearCrosshair(const view::View& v) const {
    // Where the bullet went: about the middle of the screen, as far out as the target was wide.
    const Contact* aimed = nullptr;
    for (const Contact& c : contacts_)
        if (c.id == shotTarget_) aimed = &c;
    const float reach = std::max(16.0f, aimed ? aimed->width * 2.0f : 0.0f);
    int n = 0;
    for (const view::Thing& t : v.things())
        if (bloodLike(t) && glm::length(t.centre - v.screen() * 0.5f) < reach) ++n;
    return n;
}

void Fighter::readCounter(const view::View& v, double now) {
    int remaining = 0, total = 0;
    if (!Screen::findText(v, [&](std::string_view t) { return Screen::counter(t, remaining, total); })) return;
    if (counterLast_ >= 0 && remaining < counterLast_) {
        // Right after a shot of its own, the counter dropping is that shot striking home.
        if (shotAt_ >= 0.0 && !shotStruck_ && now - shotAt_ < kShotWatch) struck(now);
        lastCounted_ = now;
        hitAwaitingCount_ = -1.0;
    }
    counterLast_ = remaining;
    // A hit the counter did not take, soon after one it took: hits that close together do not
    // count, so it leaves a longer pause after the next one it sees counted.
    if (hitAwaitingCount_ >= 0.0 && now - hitAwaitingCount_ > 0.8) {
        if (lastCounted_ > -1e8 && lastCounted_ < hitAwaitingCount_)
            confirmPause_ = std::max(confirmPause_, hitAwaitingCount_ - lastCounted_ + 0.6);
        hitAwaitingCount_ = -1.0;
    }
}

Fighter::Contact* Fighter::chooseTarget(double now) {
    Contact* best = nullptr;
    float bestScore = 0.0f;
    for (Contact& c : contacts_) {
        if (!c.visible || now < c.noticedAt || c.misses >= kMissesBeforeDoubt) continue;
        // One on the run gets away first; then the nearest; staying on the one it is after.
        float score = c.distance * (c.id == target_ ? 0.7f : 1.0f) * (c.running ? 0.4f : 1.0f);
        if (!best || score < bestScore) best = &c, bestScore = score;
    }
    if (!best) {
        target_ = 0;
        return nullptr;
    }
    if (best->id != target_) {
        target_ = best->id;
        onTargetSince_ = -1.0;
        const float sigma = skill_.aimWander * (1.0f + best->distance / 60.0f);
        wander_ = glm::vec2(static_cast<float>(dice_.normal()), static_cast<float>(dice_.normal())) * sigma;
    }
    return best;
}

void Fighter::walk(glm::vec2 stick, Hands& out) {
    stick_ = stick;
    if (!has(controls_.move) || glm::length(stick) < 0.05f) {
        left_.lift(out);
        return;
    }
    const glm::vec2 centre = controls_.move.centre();
    const float reach = std::min(controls_.move.width, controls_.move.height) * 0.45f;
    if (!left_.down()) {
        left_.land(centre, out);
        return;
    }
    const glm::vec2 target = centre + glm::clamp(stick, -1.0f, 1.0f) * reach;
    if (glm::length(target - left_.at()) > 1.0f) left_.slide(target, out);
}

void Fighter::drag(const view::View& v, glm::vec2 screenShift, double now, Hands& out) {
    if (rightDoes_ != Right::Aiming || !right_.down()) {
        if (rightDoes_ != Right::Free || now < rightReadyAt_) return;
        const glm::vec2 scatter(static_cast<float>(dice_.normal()), static_cast<float>(dice_.normal()));
        right_.land(controls_.aim.centre() + scatter * skill_.touchScatter, out);
        rightDoes_ = Right::Aiming;
        return;
    }
    const float ppd = pixelsPerDegree(v);
    // A first-order pursuit with the time constant of Fitts' law for the drag: closing in on a
    // target of width W from distance D then takes log2(D / W) / throughput, as measured.
    const double tau = 1.0 / (skill_.dragBitsPerSecond * std::log(2.0));
    glm::vec2 rate = (screenShift / ppd) / gain_ / static_cast<float>(tau);
    const float speed = glm::length(rate);
    if (speed > skill_.topDragSpeed) rate *= skill_.topDragSpeed / speed;
    const glm::vec2 step = rate * static_cast<float>(dt_);
    if (glm::length(step) < 0.05f) return;
    const glm::vec2 next = right_.at() + step;
    const view::ScreenRect& pad = controls_.aim;
    const float margin = 12.0f;
    if (next.x < pad.x + margin || next.x > pad.x + pad.width - margin || next.y < pad.y + margin ||
        next.y > pad.y + pad.height - margin) {
        // Out of room on the pad: lift and put the thumb back down near its middle.
        right_.lift(out);
        rightDoes_ = Right::Free;
        rightReadyAt_ = now + skill_.tapStart;
        return;
    }
    right_.slide(next, out);
    lastDrag_ = step;
}

void Fighter::turnToward(const view::View& v, float yaw, float pitch, double now, Hands& out) {
    const float ppd = pixelsPerDegree(v);
    drag(v, glm::vec2(wrap(yaw - yaw_), pitch - pitch_) * ppd, now, out);
}

void Fighter::tapZone(const view::ScreenRect& zone, bool shot, double now, Hands& out) {
    if (rightDoes_ == Right::Reaching || rightDoes_ == Right::Tapping) return;
    if (now < rightReadyAt_) return;
    right_.lift(out);
    const glm::vec2 middle = zone.centre();
    const float width = std::max(1.0f, std::min(zone.width, zone.height));
    const float distance = glm::length(middle - right_.at());
    rightReadyAt_ = now + skill_.tapTime(distance, width);
    const glm::vec2 scatter(static_cast<float>(dice_.normal()), static_cast<float>(dice_.normal()));
    const glm::vec2 half(zone.width * 0.4f, zone.height * 0.4f);
    tapAt_ = middle + glm::clamp(scatter * skill_.touchScatter, -half, half);
    tapIsShot_ = shot;
    rightDoes_ = Right::Reaching;
}

void Fighter::aimAt(const view::View& v, Contact& target, double now, Hands& out) {
    const double dt = dt_;
    const double held = onTargetSince_ >= 0.0 ? now - onTargetSince_ : 0.0;
    // The aim wanders, more for a far target, and settles while it is held on one.
    const float sigma = skill_.aimWander * (1.0f + target.distance / 60.0f) *
                        static_cast<float>(0.25 + 0.75 * std::exp(-held / skill_.settle));
    const double tau = 0.25;
    for (int axis = 0; axis < 2; ++axis)
        wander_[axis] +=
            static_cast<float>(-wander_[axis] * dt / tau + sigma * std::sqrt(2.0 * dt / tau) * dice_.normal());
    // Ahead of one on the move, by how far it goes while the thumb gets to the shoot zone.
    const float lead = static_cast<float>(skill_.lead * (skill_.tapStart + 2.0 / skill_.tapBitsPerSecond));
    const glm::vec2 ahead = target.drift * lead * pixelsPerDegree(v);
    const glm::vec2 error = target.screen + ahead + wander_ - v.screen() * 0.5f;
    const float halfWidth = std::max(1.0f, target.width * 0.3f);
    const float halfHeight = std::max(1.0f, target.height * 0.2f);
    const bool onAim = std::fabs(error.x) <= halfWidth && std::fabs(error.y) <= halfHeight;
    const bool near = std::fabs(error.x) <= 3.0f * halfWidth && std::fabs(error.y) <= 3.0f * halfHeight;
    if (!near)
        onTargetSince_ = -1.0;
    else if (onTargetSince_ < 0.0)
        onTargetSince_ = now;

    // Small on the screen: through the scope.
    if (has(controls_.zoom) && target.height < 28.0f && v.fieldOfView() > 40.0f && near) {
        tapZone(controls_.zoom, false, now, out);
        return;
    }
    const bool gunReady =
        now >= nextShotAt_ && now >= target.noticedAt && (confirmPause_ <= 0.0 || now >= lastCounted_ + confirmPause_);
    const bool settled = held >= 0.1;
    // Misjudging: now and then it fires while the aim is only near.
    const bool fire = gunReady && settled && (onAim || (near && dice_.chance(skill_.misjudge * 0.05)));
    if (fire && has(controls_.shoot)) {
        tapZone(controls_.shoot, true, now, out);
        return;
    }
    drag(v, error, now, out);
}

bool Fighter::goalInSight(const view::View& v, glm::vec2& at, float& distance) {
    // The nearest flag it has not been to yet: flags are told apart by their colour.
    const view::Thing* best = nullptr;
    for (const view::Thing& t : v.things()) {
        if (!goalLike(t)) continue;
        const glm::vec3 colour(t.colour);
        bool reached = false;
        for (const glm::vec3& r : reachedFlags_) reached = reached || glm::length(r - colour) < 0.05f;
        if (!reached && (!best || t.distance < best->distance)) best = &t;
    }
    if (!best) return false;
    at = best->centre;
    distance = best->distance;
    goalColour_ = glm::vec3(best->colour);
    return true;
}

bool Fighter::slopeAhead(const view::View& v, float& yaw) {
    // Something drawn that rises from under its feet: a box whose picture starts at the bottom of
    // the screen, near, and reaches up above the eye.
    for (const view::Thing& t : v.things()) {
        if (t.shape != "box" || !t.model.empty() || t.distance > 70.0f || t.rect.y > 2.0f) continue;
        if (t.rect.y + t.rect.height < v.screen().y * 0.55f) continue;
        yaw = bearingOf(v, t.centre).x;
        slopeColour_ = glm::vec3(t.colour);
        return true;
    }
    return false;
}

void Fighter::keepOnSlope(const view::View& v) {
    // Heading for the middle of the slope keeps it on the slope's line; once the middle is
    // passed (under its feet or behind), it keeps the heading it had.
    for (const view::Thing& t : v.things()) {
        if (t.shape != "box" || glm::length(glm::vec3(t.colour) - slopeColour_) > 0.02f || t.distance < 6.0f) continue;
        const glm::vec2 bearing = bearingOf(v, t.centre);
        if (std::fabs(wrap(bearing.x - climbYaw_)) < 25.0f && bearing.y > pitch_ - 25.0f) climbYaw_ = bearing.x;
        return;
    }
}

void Fighter::search(const view::View& v, double now, Hands& out) {
    // Back to where it last saw someone.
    const Contact* remembered = nullptr;
    for (const Contact& c : contacts_)
        if (!c.visible && c.misses < kMissesBeforeDoubt && now - c.lastSeen < kChase &&
            (!remembered || c.lastSeen > remembered->lastSeen))
            remembered = &c;
    if (remembered) {
        walk({0.0f, 0.0f}, out);
        turnToward(v, remembered->yaw, remembered->pitch, now, out);
        return;
    }
    glm::vec2 goalAt;
    float goalDistance = 0.0f;
    if (goalInSight(v, goalAt, goalDistance)) {
        const glm::vec2 bearing = bearingOf(v, goalAt);
        haveGoal_ = true;
        goalYaw_ = bearing.x;
        goalPitch_ = bearing.y;
        goalDistance_ = goalDistance;
        goalSeenAt_ = now;
    }
    if (haveGoal_ && goalDistance_ < 2.5f) {
        // There: that flag is done with. One at the foot of a slope says: up there.
        reachedFlags_.push_back(goalColour_);
        reachedAt_ = now;
        haveGoal_ = false;
        bestGoalDistance_ = 1e9f;
        float slope = 0.0f;
        if (slopeAhead(v, slope)) {
            climbing_ = true;
            climbYaw_ = slope;
        }
        return walk({0.0f, 0.0f}, out);
    }
    if (climbing_) {
        // Up the slope, looking the way it rises, until a flag shows about level with the eye.
        const bool level = haveGoal_ && goalSeenAt_ >= now && (goalPitch_ < 6.0f || goalDistance_ < 12.0f);
        if (level || now - reachedAt_ > 40.0) {
            climbing_ = false;
        } else {
            keepOnSlope(v);
            turnToward(v, climbYaw_, 0.0f, now, out);
            walk({0.0f, 1.0f}, out);
            return;
        }
    }
    if (haveGoal_) {
        // On toward the flag, round what stands in the way when it gets no nearer.
        if (now >= progressCheckAt_) {
            if (goalDistance_ > bestGoalDistance_ - 0.5f && now >= sidestepUntil_ && stick_.y > 0.5f) {
                sidestep_ = -sidestep_;
                sidestepUntil_ = now + 2.0;
            }
            bestGoalDistance_ = std::min(bestGoalDistance_, goalDistance_);
            progressCheckAt_ = now + 1.5;
        }
        // Eyes on the flag, however high it stands.
        turnToward(v, goalYaw_, std::clamp(goalPitch_, -60.0f, 60.0f), now, out);
        const float way = wrap(goalYaw_ - yaw_) * kPi / 180.0f;
        if (now < sidestepUntil_)
            walk({sidestep_, 0.3f}, out);
        else
            walk({std::clamp(std::sin(way), -0.5f, 0.5f), std::fabs(way) < 0.45f ? 1.0f : 0.0f}, out);
        // Lost sight of it for long: look around again.
        if (now - goalSeenAt_ > 20.0) haveGoal_ = false;
        return;
    }
    if (!gaveUp_.empty()) return walk({0.0f, 0.0f}, out);
    if (now < walkUntil_) {
        walk({0.0f, 1.0f}, out);
        turnToward(v, yaw_, 0.0f, now, out);
        return;
    }
    // Turn around, looking; after a full turn, walk on a little and look again.
    walk({0.0f, 0.0f}, out);
    turnToward(v, yaw_ + 25.0f, 0.0f, now, out);
    sweptDegrees_ += std::fabs(lastDrag_.x * gain_.x);
    if (sweptDegrees_ >= 360.0f) {
        sweptDegrees_ = 0.0f;
        ++searches_;
        walkUntil_ = now + 4.0;
        if (searches_ >= kSearches && now - lastSawSomething_ > 60.0)
            gaveUp_ = "gave up: nothing in sight after turning around " + std::to_string(kSearches) + " times";
    }
}

void Fighter::release(Hands& out) {
    left_.lift(out);
    right_.lift(out);
    rightDoes_ = Right::Free;
    stick_ = glm::vec2(0.0f);
    lastDrag_ = glm::vec2(0.0f);
}

void Fighter::act(const view::View& v, double now, Hands& out) {
    dt_ = lastAct_ < 0.0 ? kFrame : std::clamp(now - lastAct_, kFrame, 0.25);
    lastAct_ = now;
    if (begunAt_ < 0.0) {
        begunAt_ = now;
        lastSawSomething_ = now;
    }
    findControls(v);
    // No controls on the screen (a story plays): hands off until they come back.
    if (!has(controls_.aim) || !Screen::control(v, "pad")) return release(out);
    reckonTurn(v);
    lastDrag_ = glm::vec2(0.0f);
    see(v, now);
    watchShot(v, now);
    readCounter(v, now);

    // The right thumb finishes what it started: a reach lands, a tap lifts.
    if (rightDoes_ == Right::Tapping) {
        right_.lift(out);
        rightDoes_ = Right::Free;
        rightReadyAt_ = now + 0.03;
        return;
    }
    if (rightDoes_ == Right::Reaching) {
        if (now < rightReadyAt_) return;
        right_.land(tapAt_, out);
        rightDoes_ = Right::Tapping;
        if (tapIsShot_) {
            ++shots_;
            shotAt_ = now;
            shotTarget_ = target_;
            shotStruck_ = false;
            bloodBefore_ = bloodNearCrosshair(v);
            if (--roundsLeft_ <= 0) {
                roundsLeft_ = kMagazine;
                nextShotAt_ = now + kReload;
            } else {
                nextShotAt_ = now + kBolt;
            }
        }
        return;
    }
    if (Contact* target = chooseTarget(now)) {
        walk({0.0f, target->distance > kWalkCloser ? 1.0f : 0.0f}, out);
        aimAt(v, *target, now, out);
        return;
    }
    // Nothing to shoot: back out of the scope to see more.
    if (v.fieldOfView() < 40.0f && has(controls_.zoom) && rightDoes_ != Right::Reaching) {
        tapZone(controls_.zoom, false, now, out);
        return;
    }
    search(v, now, out);
}

} // namespace bot
