#include "bot/Pilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/Engine.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/packages/FlightLauncher.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightWeaponController.hpp"

namespace bot {

namespace {

using platform::SceneObject;

// Degrees of aim error at which it pushes the stick all the way: less is a gentler push, so the
// nose settles on the target instead of swinging past it.
constexpr float kFullDeflection = 5.0f;
// Never steeper than this, and never lower than the floor, whatever the target does.
constexpr float kMaxClimb = 40.0f;
constexpr float kFloor = 40.0f;    // world height it keeps above (the ground lies at about 0)
constexpr float kPullUp = 20.0f;   // degrees of climb while under the floor
constexpr float kAxisStep = 0.01f; // smaller changes of a stick are not worth a movement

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
float stick(float degrees) { return std::round(std::clamp(degrees / kFullDeflection, -1.0f, 1.0f) * 100.0f) / 100.0f; }

bool isOrBelow(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

platform::FlightDamage* damageOf(SceneObject& plane) { return plane.getComponent<platform::FlightDamage>(); }

} // namespace

void Pilot::begin(platform::Scene& scene) {
    *this = Pilot();
    platform::FlightPlayerControl* control = scene.findComponent<platform::FlightPlayerControl>();
    if (!control) return;
    control_ = platform::refTo(control);
    turnAxis_ = control->turnAxis;
    pitchAxis_ = control->pitchAxis;
    fireButton_ = control->fireButton;
    shotsAtStart_ = weaponShots();
}

int Pilot::weaponShots() const {
    const platform::FlightPlayerControl* control = control_.get();
    const platform::FlightWeaponController* weapons = control ? control->weapons() : nullptr;
    int n = 0;
    if (weapons)
        for (const auto& l : weapons->launchers)
            if (const platform::FlightLauncher* launcher = l.get()) n += launcher->shots;
    return n;
}

SceneObject* Pilot::chooseTarget(platform::Scene& scene, const glm::vec3& at) const {
    SceneObject* best = nullptr;
    float nearest = 0.0f;
    for (SceneObject* o : scene.findAllWithTag("Enemy")) {
        const platform::FlightDamage* damage = damageOf(*o);
        if (!o->activeInHierarchy() || !damage || damage->dead()) continue;
        // Staying on the one it is after beats swinging between two at the same distance.
        const float d = glm::length(o->position() - at) * (o == last_.get() ? 0.8f : 1.0f);
        if (!best || d < nearest) best = o, nearest = d;
    }
    return best;
}

bool Pilot::inLineOfFire(platform::Engine& engine, const SceneObject& target) const {
    const platform::FlightWeaponController* weapons = control_.get()->weapons();
    const platform::FlightLauncher* gun = weapons ? weapons->current() : nullptr;
    if (!gun) return false;
    const SceneObject& muzzle = gun->object();
    if (glm::length(target.position() - muzzle.position()) > gun->range + 10.0f) return false;
    auto hit = engine.physics().raycast(engine.scene(), muzzle.position(), muzzle.forward(), gun->range);
    return hit && isOrBelow(&hit->object(), target);
}

void Pilot::setAxis(const std::string& name, float value, float& last, FrameInput& out) {
    if (std::fabs(value - last) < kAxisStep && !(value == 0.0f && last != 0.0f)) return;
    last = value;
    out.axes.push_back({name, value});
}

void Pilot::steer(const glm::vec3& forward, const glm::vec3& toward, FrameInput& out) {
    setAxis(turnAxis_, stick(wrapDegrees(yawOf(toward) - yawOf(forward))), turn_, out);
    setAxis(pitchAxis_, stick(pitchOf(toward) - pitchOf(forward)), pitch_, out);
}

void Pilot::trigger(bool fire, FrameInput& out) {
    if (fire == firing_ || fireButton_.empty()) return;
    firing_ = fire;
    out.buttons.push_back({fireButton_, fire});
}

void Pilot::countHits(SceneObject* aimed) {
    const int fired = weaponShots() - shotsAtStart_;
    if (fired > shots_) {
        // A shot went off in the last frame: it struck if the one it was on took it. One that
        // went down is gone from the scene by now.
        const platform::FlightDamage* damage = aimedDamage_.get();
        const bool down = !damage || damage->dead();
        if (aiming_ && (down || damage->hitPoints < aimedHitPoints_)) ++hits_;
        if (aiming_ && down) ++downs_;
        shots_ = fired;
    }
    aiming_ = aimed != nullptr;
    aimedDamage_ = aimed ? platform::refTo(damageOf(*aimed)) : platform::Ref<platform::FlightDamage>();
    if (const platform::FlightDamage* damage = aimedDamage_.get()) aimedHitPoints_ = damage->hitPoints;
}

void Pilot::act(platform::Engine& engine, FrameInput& out) {
    platform::FlightPlayerControl* control = control_.get();
    if (!control || !control->object().activeInHierarchy()) return release(out);
    SceneObject& plane = control->object();
    const glm::vec3 at = plane.position();
    const glm::vec3 forward = plane.forward();
    SceneObject* target = chooseTarget(engine.scene(), at);
    last_ = target ? target->ref() : platform::Ref<SceneObject>();
    glm::vec3 toward = target ? target->position() - at : glm::vec3(forward.x, 0.0f, forward.z);
    // Level flight with nothing to chase; a climb back up when it gets low.
    const float climb = at.y < kFloor ? kPullUp : std::clamp(pitchOf(toward), -kMaxClimb, kMaxClimb);
    const float flat = glm::length(glm::vec2(toward.x, toward.z));
    toward = glm::vec3(toward.x, flat * std::tan(glm::radians(climb)), toward.z);
    steer(forward, toward, out);
    const bool fire = target && inLineOfFire(engine, *target);
    trigger(fire, out);
    countHits(fire ? target : nullptr);
}

void Pilot::release(FrameInput& out) {
    trigger(false, out);
    setAxis(turnAxis_, 0.0f, turn_, out);
    setAxis(pitchAxis_, 0.0f, pitch_, out);
}

} // namespace bot
