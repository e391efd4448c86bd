#pragma once
// The bullet-hit receivers on an enemy's colliders and on plain surfaces. The sniper rig's bullet
// calls OnHit of the receiver it hits (the most derived one runs). Every receiver plays a hit
// sound and, through the gate that all of them share, reports the first hit to the objective
// tracker as one kill; body and head receivers also damage their unit.

#include <vector>

#include "platform/Platform.hpp"
#include "platform/packages/BulletReceiver.hpp"

namespace game {

class DamageManager1;

class AS_BulletHiter : public platform::BulletReceiver {
    FS_COMPONENT(AS_BulletHiter)
  public:
    // Open: the next hit on any receiver is reported as a kill (and closes it). The objective
    // tracker opens it again three seconds after every report, and when a level's tracker starts,
    // since a pending re-opening leaves with its level. Process-wide, open at start.
    static bool chek;

    const platform::Prefab* ParticleHit = nullptr;   // spawned by the rig at the hit point
    platform::Ref<platform::SceneObject> RootObject; // the unit's root; else the root of this hierarchy
    const platform::Prefab* DecayFX = nullptr;       // the impact mark left by a reported hit
    float DecayDuration = 10.0f;
    std::vector<platform::AudioClip*> Sounds;
    std::vector<platform::AudioClip*> Sounds1; // played by surfaces only

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    const platform::Prefab* hitEffect() const override { return ParticleHit; }

    void OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) override;
    void AddAudio(const glm::vec3& point);
    void AddAudio1(const glm::vec3& point);
    void check();
    void Setcheck();

  protected:
    // The body and head receivers' step: damage the unit, sound, then the base step.
    void damageHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet, DamageManager1* manager,
                   int suffix, float mult);
    void soundAt(const glm::vec3& point, const std::vector<platform::AudioClip*>& clips);
};

// A body receiver: damage × 1, zone 0.
class Hit_Body : public AS_BulletHiter {
    FS_COMPONENT(Hit_Body)
  public:
    int Suffix = 0;
    float DamageMult = 1.0f;
    platform::Ref<DamageManager1> damageManage; // else the root's

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) override;
};

// A head receiver: damage × 3, zone 2 (the kill is worth five times the points).
class Hit_Head : public AS_BulletHiter {
    FS_COMPONENT(Hit_Head)
  public:
    int Suffix = 2;
    float DamageMult = 3.0f;
    platform::Ref<DamageManager1> damageManage;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) override;
};

// A plain surface: no damage, two sounds; while the gate is open its hit still counts as a kill.
class Hit_Normal : public AS_BulletHiter {
    FS_COMPONENT(Hit_Normal)
  public:
    void OnHit(const platform::RaycastHit& hit, const platform::SniperBullet& bullet) override;
};

} // namespace game
