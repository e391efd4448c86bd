/*
 * Carries a bullet hit from the receiver's own OnHit to damage, sound and the kill report. Body
 * and head receivers go through damageHit, which ends in the base OnHit; scenery plays its two
 * sounds and calls the base directly. Only the base step depends on the static gate chek, so
 * damage and sounds happen on hits that report nothing. check() opens the gate and Setcheck() does
 * so a second later.
 */
#include "enemies/AS_BulletHiter.hpp"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "enemies/DamageManager1.hpp"
#include "levelplay/ObjectiveHandler.hpp"
#include "platform/packages/SniperHitSound.hpp"

namespace game {

namespace {

constexpr float kSoundLifetime = 3.0f;

// Bullet damage × multiplier, truncated toward zero; a product beyond the int range stops at its edge.
int truncatedDamage(int damage, float mult) {
    // 25 × 1.5 gives 37.5 and so 37. The NaN and range tests must come before the cast, because
    // converting a float that int cannot hold is undefined behaviour.
    const float d = static_cast<float>(damage) * mult;
    if (std::isnan(d)) return 0;
    // The largest float below 2^31: floats are 128 apart here, so INT_MAX itself has no exact
    // float to compare with.
    if (d >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

} // namespace

bool AS_BulletHiter::chek = true;

void AS_BulletHiter::describe(platform::FieldVisitor& v) {
    v.scene("ParticleHit", ParticleHit, "Effect the rig spawns where a bullet hits");
    v.scene("RootObject", RootObject, "The unit this collider belongs to");
    v.scene("DecayFX", DecayFX, "Impact mark left where a hit that reports a kill lands");
    v.scene("DecayDuration", DecayDuration, "Seconds the impact mark stays");
    v.scene("Sounds", Sounds, "Hit sounds, one played at random on every hit");
    v.scene("Sounds1", Sounds1, "Second hit sounds, played by Hit_Normal only, one at random");
}

// The body and head receivers' onBegin looks for the hit points on RootObject, so the default has
// to be filled in before that.
void AS_BulletHiter::onCreated() {
    if (!RootObject) RootObject = object().root()->ref();
}

void AS_BulletHiter::OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) {
    if (!chek) return;
    log("Its Hit ");
    chek = false;
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get())
        objectives->EnemyKilled();
    else
        log("AS_BulletHiter: the scene has no ObjectiveHandler to report the kill to");
    // Reached only past the gate, so a hit that reports no kill leaves no mark either.
    if (!DecayFX) return;
    platform::SceneObject* mark = engine().instantiate(*DecayFX, hit.point, glm::quat(1, 0, 0, 0));
    if (!mark) return;
    // Tilts the bullet's direction slightly down: a level (0, 0, 1) becomes (0, -0.2, 1).
    // quatLookAt, in glm's default right-handed form, points -z along its argument, so the negated
    // vector turns the mark's +z along the tilted direction. The length test keeps a zero vector
    // out of normalize, which would yield NaN.
    const glm::vec3 facing = bullet.forward() - 0.2f * glm::vec3(0, 1, 0);
    if (glm::length(facing) > 1e-6f) mark->setRotation(glm::quatLookAt(glm::normalize(-facing), glm::vec3(0, 1, 0)));
    engine().destroy(mark, DecayDuration);
}

// The sound gets a root object of its own rather than playing on the receiver, whose unit may be
// switched off by this very hit. That object is removed after kSoundLifetime.
void AS_BulletHiter::soundAt(const glm::vec3& point, const std::vector<platform::AudioClip*>& clips) {
    auto sound = std::make_shared<platform::SceneObject>("SoundHit");
    sound->setLocalPosition(point);
    // The shared pointer is moved away here, so the steps below use the pointer that addRoot
    // returns.
    platform::SceneObject* added = scene().addRoot(std::move(sound));
    added->addComponent<platform::SniperHitSound>()->play(clips);
    engine().destroy(added, kSoundLifetime);
}

void AS_BulletHiter::AddAudio(const glm::vec3& point) { soundAt(point, Sounds); }
void AS_BulletHiter::AddAudio1(const glm::vec3& point) { soundAt(point, Sounds1); }

void AS_BulletHiter::check() {
    chek = true;
    log("Check= true");
}

// The method is named by a string, so the compiler will not notice if check() is renamed and this
// is not.
void AS_BulletHiter::Setcheck() { invoke("check", 1.0f); }

// Distance is the straight line from where the bullet started to the hit point, and is passed on
// for scoring. Without a manager the damage is left out, but the sound and the base step still
// run.
void AS_BulletHiter::damageHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet,
                               DamageManager1* manager, int suffix, float mult) {
    const float distance = glm::length(bullet.origin - hit.point);
    if (manager)
        manager->ApplyDamage(truncatedDamage(bullet.damage, mult),
                             bullet.forward() * static_cast<float>(bullet.pushForce), distance, suffix);
    AddAudio(hit.point);
    // The class name is needed: a plain OnHit call would dispatch to the derived override, which
    // calls damageHit again without end.
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body::describe(platform::FieldVisitor& v) {
    AS_BulletHiter::describe(v);
    v.scene("Suffix", Suffix, "Zone number: picks the dead body; 2 makes the kill worth five times the points");
    v.scene("DamageMult", DamageMult, "Damage multiplier of a body hit");
    v.scene("damageManage", damageManage, "The unit's hit points");
}

// A manager set in the scene wins over the root's. If neither exists the reference stays empty,
// which damageHit accepts.
void Hit_Body::onBegin() {
    if (!damageManage && RootObject) damageManage = platform::refTo(RootObject->getComponent<DamageManager1>());
}

void Hit_Body::OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) {
    damageHit(hit, bullet, damageManage.get(), Suffix, DamageMult);
}

void Hit_Head::describe(platform::FieldVisitor& v) {
    AS_BulletHiter::describe(v);
    v.scene("Suffix", Suffix, "Zone number: picks the dead body; 2 makes the kill worth five times the points");
    v.scene("DamageMult", DamageMult, "Damage multiplier of a head hit");
    v.scene("damageManage", damageManage, "The unit's hit points");
}

void Hit_Head::onBegin() {
    if (!damageManage && RootObject) damageManage = platform::refTo(RootObject->getComponent<DamageManager1>());
}

// With the default multiplier a bullet of 40 does 120, taking a unit from 100 hit points to -20 in
// one shot.
void Hit_Head::OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) {
    damageHit(hit, bullet, damageManage.get(), Suffix, DamageMult);
}

void Hit_Normal::OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) {
    AddAudio(hit.point);
    // Reads the collider without a test, so the hit passed in must carry one.
    log(hit.collider->object().name());
    AddAudio1(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace game

using game::AS_BulletHiter;
using game::Hit_Body;
using game::Hit_Head;
using game::Hit_Normal;
using platform::op;
FS_REGISTER_COMPONENT(
    AS_BulletHiter,
    "Bullet-hit receiver base: reports a kill while the shared gate is open, closes it and leaves an impact mark",
    op<&AS_BulletHiter::check>("check", "Opens the shared kill gate now (logs \"Check= true\")"),
    op<&AS_BulletHiter::Setcheck>("Setcheck", "Schedules check() one game second from now"))
FS_REGISTER_DERIVED_COMPONENT(Hit_Body, AS_BulletHiter, "Bullet-hit receiver on an enemy's body: damages its unit")
FS_REGISTER_DERIVED_COMPONENT(Hit_Head, AS_BulletHiter, "Bullet-hit receiver on an enemy's head: damages its unit more")
FS_REGISTER_DERIVED_COMPONENT(
    Hit_Normal, AS_BulletHiter,
    "Bullet-hit receiver on scenery: two hit sounds, no damage; reports a kill while the gate is open")
FS_REGISTER_STATIC(AS_BulletHiter, chek)
