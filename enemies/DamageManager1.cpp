/*
 * Keeps a unit's hit points and turns their loss into a death. A hit with a zone number kills at
 * once through Dead(suffix); onTick catches units that ran out in another way, with a randomly
 * drawn body. Dead places the body, takes the unit away and ends in AfterDead, which scores using
 * the distance stored by the last damage.
 */
#include "enemies/DamageManager1.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/packages/SniperRig.hpp"

namespace game {

namespace {
constexpr float kDeadBodyLifetime = 5.0f;
constexpr float kUnitRemoval = 1.0f;
} // namespace

void DamageManager1::describe(platform::FieldVisitor& v) {
    v.scene("deadbody", deadbody, "Dead-body templates, picked by zone number");
    v.scene("hitsound", hitsound, "Hit sounds (not played)");
    v.scene("hp", hp, "Hit points left");
    v.scene("Score", Score, "Base points of the kill (five times for zone 2)");
    v.runtime("distancedamage", distancedamage, "Distance of the shot that hit it last");
}

void DamageManager1::onTick() {
    // Needed for the overload without a zone, which lowers hp but never calls Dead itself.
    if (hp <= 0) Dead(random().range(0, static_cast<int>(deadbody.size())));
}

void DamageManager1::ApplyDamage(int damage, const glm::vec3&, float distance) {
    if (hp < 1) return;
    distancedamage = distance;
    // Wide, so a huge damage cannot wrap the hit points round to a healthy value.
    hp = static_cast<int>(std::max<long long>(static_cast<long long>(hp) - damage, INT32_MIN));
}

// The test is repeated here although the inner overload has it: that one returns silently for a
// dead unit, and the check after it would then run Dead a second time.
void DamageManager1::ApplyDamage(int damage, const glm::vec3& velosity, float distance, int suffix) {
    if (hp < 1) return;
    ApplyDamage(damage, velosity, distance);
    if (hp <= 0) Dead(suffix);
}

void DamageManager1::Dead(int suffix) {
    const bool inList = suffix >= 0 && suffix < static_cast<int>(deadbody.size());
    // A unit without any dead body would otherwise stay, die again and score on every tick.
    if (inList || deadbody.empty()) {
        platform::SceneObject& unit = object();
        if (inList) showDeadBody(deadbody[static_cast<std::size_t>(suffix)], suffix);
        engine().destroy(&unit, kUnitRemoval);
        unit.setActive(false);
    }
    AfterDead(suffix);
}

void DamageManager1::showDeadBody(const platform::Prefab* body, int suffix) {
    platform::SceneObject& unit = object();
    // An empty slot costs only the body: Dead still removes the unit and scores.
    if (!body) {
        log(unit.path() + ": DamageManager1 has no dead body in slot " + std::to_string(suffix));
        return;
    }
    if (platform::SceneObject* copy = engine().instantiate(*body, unit.position(), unit.rotation())) {
        CopyTransformsRecurse(unit, *copy);
        engine().destroy(copy, kDeadBodyLifetime);
    }
}

void DamageManager1::AfterDead(int suffix) {
    // Score 10 gives 50 in zone 2 and 10 elsewhere. The product is formed in long long and
    // clamped, so a Score of 1,000,000,000 ends at INT32_MAX instead of overflowing.
    const long long points = suffix == 2 ? 5LL * Score : Score;
    platform::SniperRig::addScore(scene(), static_cast<int>(std::clamp<long long>(points, INT32_MIN, INT32_MAX)),
                                  distancedamage);
}

// Poses the parent before its children, since moving it afterwards would carry them along.
// Children are paired by name, not by position in the list: the first source child with the name
// is used, and a copy's child without a match keeps its template pose, as does everything below
// it.
void DamageManager1::CopyTransformsRecurse(const platform::SceneObject& src, platform::SceneObject& dst) {
    dst.setPosition(src.position());
    dst.setRotation(src.rotation());
    for (const auto& c : dst.children()) {
        for (const auto& s : src.children()) {
            if (s->name() != c->name()) continue;
            CopyTransformsRecurse(*s, *c);
            break;
        }
    }
}

} // namespace game

using game::DamageManager1;
using platform::op;
FS_REGISTER_COMPONENT(
    DamageManager1, "An enemy unit's hit points; at death leaves a body and scores the kill",
    op<&DamageManager1::Dead>(
        "Dead", "Leaves the zone's dead body in the unit's place (a valid zone only) and scores the kill"),
    op<&DamageManager1::AfterDead>("AfterDead",
                                   "Scores the kill on the rig's score keeper: five times the points for zone 2"))
