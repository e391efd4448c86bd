#pragma once
// Shooter framework stand-in: a non-player character. It patrols a waypoint group (or stands
// watch), runs where it is sent, notices the player within sight (or always, when hunting), closes
// in and attacks within range, takes damage, and on death tells its framework spawner and leaves
// its body for a while. Sniper-rig bullets hurt it.
//
// The set-up fields are read when it starts: a scene's own NPCs start in their first start phase,
// spawned ones when ShooterFramework::spawnNpc starts them.

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/packages/BulletReceiver.hpp"

namespace platform {

class ShooterNpcSpawner;
class ShooterWaypointGroup;
class ShooterPlayer;

enum class NpcState { Idle, Patrol, Move, Hunt, Attack, Dead };

inline std::span<const std::string_view> enumNames(NpcState) {
    static constexpr std::string_view names[] = {"Idle", "Patrol", "Move", "Hunt", "Attack", "Dead"};
    return names;
}

class ShooterNpc : public BulletReceiver {
    FS_COMPONENT(ShooterNpc)
  public:
    // Set-up.
    Ref<ShooterNpcSpawner> npcSpawner; // told of the death; may be absent
    bool huntPlayer = false;
    bool spawned = false; // started by a spawner rather than by the scene
    Ref<ShooterWaypointGroup> waypointGroup;
    bool walkOnPatrol = true; // walk, rather than run, between waypoints
    bool standWatch = false;  // stay put instead of patrolling
    int firstWaypoint = 1;

    // Tuning.
    int faction = 1;
    float hitPoints = 100.0f;
    float walkSpeed = 2.0f; // metres a game-time second
    float runSpeed = 5.0f;
    float sightRange = 25.0f;
    float attackRange = 12.0f;
    float attackDamage = 5.0f;
    float attackInterval = 1.5f; // game-time seconds between attacks
    float bodyTime = 5.0f;       // how long the body stays after death

    // State.
    Ref<SceneObject> playerObj; // known from creation on
    NpcState state = NpcState::Idle;
    bool started = false;
    int waypoint = 0; // the waypoint it patrols towards
    glm::vec3 destination{0.0f};
    bool running = false;
    float attackCooldown = 0.0f;
    float retargetIn = 0.0f; // game seconds to the next look round for foes
    Ref<ShooterNpc> foe;     // the NPC it fights, if any

    void describe(FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onTick() override;

    // Starts the behaviour from the set-up fields (once).
    void start();
    void goToPosition(const glm::vec3& position, bool run);
    // A shot from the player (it gives the player away); hits from other NPCs use takeHit.
    void ApplyDamage(float amount);
    void takeHit(float amount);
    // A sniper-rig bullet on its collider.
    void OnHit(const RaycastHit&, const SniperBullet& bullet) override {
        ApplyDamage(static_cast<float>(bullet.damage));
    }
    bool isDead() const { return state == NpcState::Dead; }

  private:
    ShooterPlayer* player() const;
    // The nearest living NPC of another faction within sight, or null.
    ShooterNpc* nearestFoe() const;
    void patrolOrIdle();
    // Closes in on `at` and attacks within range; `strike` deals one attack.
    template <class Strike> void engage(const glm::vec3& at, float dt, Strike strike);
    // Steps towards `to` on the ground; true once there.
    bool stepTowards(const glm::vec3& to, float speed, float dt);
    void face(const glm::vec3& direction);
    void die();
};

} // namespace platform
