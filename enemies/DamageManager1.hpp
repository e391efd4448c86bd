#pragma once
// An enemy unit's hit points, on its root. At death it puts a dead body in its place, posed like
// the unit bone by bone, takes the unit away (switched off at once, destroyed a second later) and
// gives the kill's points to the sniper rig's score keeper.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Platform.hpp"

namespace game {

class DamageManager1 : public platform::LogicComponent {
    FS_COMPONENT(DamageManager1)
  public:
    std::vector<const platform::Prefab*> deadbody; // by zone number, or at random
    std::vector<platform::AudioClip*> hitsound;    // kept for the scene; the behaviour plays none
    int hp = 100;
    int Score = 10; // base points; a head kill (zone 2) is worth five times as much
    float distancedamage = 0.0f;

    void describe(platform::FieldVisitor& v) override;
    void onTick() override;

    // The velocity is accepted and not used.
    void ApplyDamage(int damage, const glm::vec3& velosity, float distance);
    void ApplyDamage(int damage, const glm::vec3& velosity, float distance, int suffix);
    void Dead(int suffix);
    void AfterDead(int suffix);
    static void CopyTransformsRecurse(const platform::SceneObject& src, platform::SceneObject& dst);

  private:
    void showDeadBody(const platform::Prefab* body, int suffix);
};

} // namespace game
