#include "bot/Fighter.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bot/RoutePlanner.hpp"
#include "platform/Engine.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace bot {

namespace {

using platform::SceneObject;

constexpr int kRefreshFrames = 10;     // how often it looks around for targets
constexpr float kShootRange = 150.0f;  // beyond this it walks closer while it aims
constexpr float kLookEase = 0.5f;      // part of the aim error it corrects in one frame
constexpr float kAxisStep = 0.01f;     // smaller changes of a stick are not worth a movement
constexpr float kWaypointReach = 1.0f; // this near a point of its route, it heads for the next

// A hit counts towards the objective only while the counter is ready for it: some three seconds
// after the last one that counted. Shooting sooner wastes the hit.
constexpr double kCountPause = 3.1;

float wrapDegrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

float yawOf(const glm::vec3& f) { return glm::degrees(std::atan2(f.x, f.z)); }
float pitchOf(const glm::vec3& f) {
    const float len = glm::length(f);
    return len > 0.0f ? glm::degrees(std::asin(std::clamp(f.y / len, -1.0f, 1.0f))) : 0.0f;
}

// What is left of an enemy, as its damage keeper (a soldier's) or its own state (a framework
// character's) shows it; -1 when it shows none.
float hitPointsOf(SceneObject& target) {
    for (SceneObject* o = &target; o; o = o->parent()) {
        for (auto [type, name] : {std::pair{"DamageManager1", "hp"}, {"ShooterNpc", "hitPoints"}}) {
            platform::LogicComponent* keeper = o->findComponent(type);
            if (!keeper) continue;
            auto field = platform::findField(*keeper, name);
            if (!field) return -1.0f;
            const nlohmann::json hp = platform::fieldToJson(field->ref);
            return hp.is_number() ? std::max(hp.get<float>(), 0.0f) : -1.0f;
        }
    }
    return -1.0f;
}

bool isOrBelow(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

// Where to put the crosshair: the head when the enemy has one that takes hits (a head shot
// drops it at once and scores five times), else the first solid part of it.
platform::Collider* solidColliderOf(const SceneObject& object) {
    platform::Collider* first = nullptr;
    for (auto* c : object.getComponentsInChildren<platform::Collider>()) {
        if (c->isTrigger) continue;
        if (c->object().findComponent("Hit_Head")) return c;
        if (!first) first = c;
    }
    return first;
}

} // namespace

void Fighter::begin(platform::Scene& scene) {
    // What it learned about the look input holds from level to level.
    const float yawGain = yawGain_, pitchGain = pitchGain_;
    *this = Fighter();
    yawGain_ = yawGain;
    pitchGain_ = pitchGain;
    if (SceneObject* cam = scene.findWithTag("MainCamera")) camera_ = cam->ref();
    if (SceneObject* body = scene.findWithTag("Player")) {
        body_ = body->ref();
        for (platform::SniperGun* g : body->getComponentsInChildren<platform::SniperGun>(true))
            guns_.push_back(platform::refTo(g));
        gunShotsAtStart_ = gunShots();
    }
    const float screenHeight = scene.engine().input().screenHeight();
    for (platform::LogicComponent* c : scene.components()) {
        if (!c->attached()) continue;
        if (c->type().name == "successout") goals_.push_back(c->object().ref());
        if (hasShootZone_) continue;
        // The controls keep the shoot zone's rectangle in GUI pixels, y downward.
        if (auto field = platform::findField(*c, "touchShoot")) {
            const nlohmann::json zone = platform::fieldToJson(field->ref);
            const nlohmann::json* area = zone.is_object() && zone.contains("AreaTouch") ? &zone["AreaTouch"] : nullptr;
            if (area && area->is_array() && area->size() == 4) {
                const float x = (*area)[0].get<float>(), y = (*area)[1].get<float>();
                const float w = (*area)[2].get<float>(), h = (*area)[3].get<float>();
                shootPoint_ = {x + w * 0.5f, screenHeight - (y + h * 0.5f)};
                hasShootZone_ = true;
            }
        }
    }
    refreshTargets(scene);
}

void Fighter::refreshTargets(platform::Scene& scene) {
    targets_.clear();
    // Whatever is tagged "fail" fails the level when it gets where it is going: it goes first.
    for (const char* tag : {"fail", "Enemy", "Npc"}) {
        for (SceneObject* o : scene.findAllWithTag(tag))
            if (platform::Collider* c = solidColliderOf(*o); c && hitPointsOf(*o) != 0.0f)
                targets_.push_back({o->ref(), platform::refTo(c), tag[0] == 'f' ? 2 : 1});
    }
}

const Fighter::Target* Fighter::chooseTarget(const glm::vec3& eye) {
    const Target* best = nullptr;
    float bestDistance = 0.0f;
    SceneObject* last = lastTarget_.get();
    for (const Target& t : targets_) {
        SceneObject* o = t.object.get();
        if (!o || !t.body || !o->activeInHierarchy()) continue;
        float d = glm::length(aimPoint(t) - eye);
        // Staying on the one it is aiming at beats swinging between two at the same distance.
        if (o == last) d *= 0.8f;
        if (!best || t.priority > best->priority || (t.priority == best->priority && d < bestDistance)) {
            best = &t;
            bestDistance = d;
        }
    }
    lastTarget_ = best ? best->object : platform::Ref<SceneObject>();
    return best;
}

glm::vec3 Fighter::aimPoint(const Target& target) {
    const platform::Collider* c = target.body.get();
    return c ? c->object().transformPoint(c->center) : target.object.get()->position();
}

bool Fighter::onTarget(platform::Engine& engine, const SceneObject& target, const glm::vec3& eye,
                       const glm::vec3& forward) const {
    auto hit = engine.physics().raycast(engine.scene(), eye, forward, 1000.0f);
    return hit && isOrBelow(&hit->object(), target);
}

void Fighter::forget(const SceneObject& target) {
    for (Target& t : targets_)
        if (t.object.get() == &target) t.object.reset();
}

int Fighter::gunShots() const {
    int n = 0;
    for (const auto& g : guns_)
        if (const platform::SniperGun* gun = g.get()) n += gun->shots();
    return n;
}

void Fighter::countHits(const Target* aimed, double now) {
    const int fired = gunShots() - gunShotsAtStart_;
    bool look = false;
    if (fired > shots_) {
        // A shot went off in the last frame: it struck if the one under the crosshair took it.
        SceneObject* target = firedAt_.get();
        const bool down = !target || !target->activeInHierarchy();
        const float hp = target ? hitPointsOf(*target) : -1.0f;
        if (down || (hp >= 0.0f && hp < firedAtHp_)) {
            hits_ += fired - shots_;
            lastHitAt_ = now;
        }
        if (down || hp == 0.0f) ++downs_;
        // One that lies dead but is still there is no target any more.
        if (target && hp == 0.0f) forget(*target);
        shots_ = fired;
        look = true;
    }
    // Hit points change only with shots: they are read again after one, or for a new enemy.
    SceneObject* o = aimed ? aimed->object.get() : nullptr;
    if (o == firedAt_.get() && !look) return;
    firedAt_ = o ? o->ref() : platform::Ref<SceneObject>();
    firedAtHp_ = o ? hitPointsOf(*o) : 0;
}

void Fighter::setAxis(const char* name, float value, float& last, FrameInput& out) {
    if (std::fabs(value - last) < kAxisStep && !(value == 0.0f && last != 0.0f)) return;
    last = value;
    out.axes.push_back({name, value});
}

void Fighter::look(const glm::vec3&, const glm::vec3& forward, const glm::vec3& direction, FrameInput& out) {
    const float yaw = yawOf(forward), pitch = pitchOf(forward);
    // Learn what the last frame's push did to the view.
    if (haveLast_) {
        if (std::fabs(lookX_) > 0.05f) {
            const float g = wrapDegrees(yaw - lastYaw_) / lookX_;
            if (std::fabs(g) > 0.05f && std::fabs(g) < 90.0f) yawGain_ = 0.5f * yawGain_ + 0.5f * g;
        }
        if (std::fabs(lookY_) > 0.05f) {
            const float g = (pitch - lastPitch_) / lookY_;
            if (std::fabs(g) > 0.05f && std::fabs(g) < 90.0f) pitchGain_ = 0.5f * pitchGain_ + 0.5f * g;
        }
    }
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveLast_ = true;
    const float yawError = wrapDegrees(yawOf(direction) - yaw);
    const float pitchError = pitchOf(direction) - pitch;
    const float x = std::clamp(kLookEase * yawError / yawGain_, -1.0f, 1.0f);
    const float y = std::clamp(kLookEase * pitchError / pitchGain_, -1.0f, 1.0f);
    setAxis("Mouse X", std::round(x * 100.0f) / 100.0f, lookX_, out);
    setAxis("Mouse Y", std::round(y * 100.0f) / 100.0f, lookY_, out);
}

void Fighter::walk(const glm::vec3& toward, bool go, FrameInput& out) {
    float x = 0.0f, z = 0.0f;
    SceneObject* body = body_.get();
    if (go && body) {
        glm::vec3 local = glm::inverse(body->rotation()) * (toward - body->position());
        local.y = 0.0f;
        const float len = glm::length(local);
        if (len > 0.5f) {
            x = std::round(local.x / len * 100.0f) / 100.0f;
            z = std::round(local.z / len * 100.0f) / 100.0f;
        }
    }
    setAxis("Horizontal", x, moveX_, out);
    setAxis("Vertical", z, moveY_, out);
}

glm::vec3 Fighter::waypoint(platform::Scene& scene, SceneObject& goal) {
    SceneObject* body = body_.get();
    if (!body) return goal.position();
    if (routeGoal_.get() != &goal) {
        routeGoal_ = goal.ref();
        route_ = RoutePlanner::plan(scene, body->position(), goal.position());
        routeStep_ = 0;
    }
    const glm::vec3 at = body->position();
    while (routeStep_ + 1 < route_.size() &&
           glm::length(glm::vec2(route_[routeStep_].x - at.x, route_[routeStep_].z - at.z)) < kWaypointReach)
        ++routeStep_;
    // The goal itself is followed where it is now.
    return routeStep_ + 1 < route_.size() ? route_[routeStep_] : goal.position();
}

void Fighter::shoot(bool fire, FrameInput& out) {
    if (!hasShootZone_) return;
    if (fire) {
        platform::Touch t;
        t.id = 1;
        t.position = shootPoint_;
        t.phase = fingerDown_ ? platform::TouchPhase::Stationary : platform::TouchPhase::Began;
        fingerDown_ = true;
        out.touches.push_back(t);
    } else if (fingerDown_) {
        platform::Touch t;
        t.id = 1;
        t.position = shootPoint_;
        t.phase = platform::TouchPhase::Ended;
        fingerDown_ = false;
        out.touches.push_back(t);
    }
}

void Fighter::act(platform::Engine& engine, FrameInput& out) {
    platform::Scene& scene = engine.scene();
    if (++frame_ % kRefreshFrames == 0) refreshTargets(scene);
    SceneObject* cam = camera_.get();
    if (!cam || !cam->activeInHierarchy()) {
        cam = scene.findWithTag("MainCamera");
        camera_ = cam ? cam->ref() : platform::Ref<SceneObject>();
    }
    if (!cam) return release(out);
    const glm::vec3 eye = cam->position();
    const glm::vec3 forward = cam->forward();
    if (const Target* target = chooseTarget(eye)) {
        const glm::vec3 point = aimPoint(*target);
        const glm::vec3 toward = point - eye;
        const float distance = glm::length(toward);
        look(eye, forward, toward, out);
        // Through the scope only when the crosshair is about on it: a ray a frame is not free.
        const float off = glm::degrees(
            std::acos(std::clamp(glm::dot(forward, toward) / (glm::length(forward) * distance + 1e-6f), -1.0f, 1.0f)));
        const float size = glm::degrees(std::atan2(1.0f, distance));
        const bool counts = engine.clock().time() >= lastHitAt_ + kCountPause;
        shoot(counts && off < size && onTarget(engine, *target->object.get(), eye, forward), out);
        countHits(fingerDown_ ? target : nullptr, engine.clock().time());
        walk(point, distance > kShootRange, out);
        return;
    }
    shoot(false, out);
    countHits(nullptr, engine.clock().time());
    SceneObject* goal = nullptr;
    float nearest = 0.0f;
    for (const auto& g : goals_) {
        SceneObject* o = g.get();
        if (!o || !o->activeInHierarchy()) continue;
        const float d = glm::length(o->position() - eye);
        if (!goal || d < nearest) goal = o, nearest = d;
    }
    if (goal) {
        const glm::vec3 point = waypoint(scene, *goal);
        glm::vec3 ahead = point - eye;
        ahead.y = 0.0f;
        look(eye, forward, ahead, out);
        walk(point, true, out);
    } else {
        walk(eye, false, out);
    }
}

void Fighter::release(FrameInput& out) {
    shoot(false, out);
    setAxis("Mouse X", 0.0f, lookX_, out);
    setAxis("Mouse Y", 0.0f, lookY_, out);
    setAxis("Horizontal", 0.0f, moveX_, out);
    setAxis("Vertical", 0.0f, moveY_, out);
}

} // namespace bot
