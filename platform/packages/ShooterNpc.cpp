/*
 * Drives an NPC through a small state machine: it patrols or idles, goes where it is sent, closes
 * in on a foe, attacks and dies. Nothing happens until start() or goToPosition() marks it started.
 * Each tick then picks the nearer of the player and a hostile NPC and hands it to engage(); only
 * with nobody to fight does it carry on with its move or patrol. Both kinds of fight share
 * engage() and its cooldown, and differ only in the strike passed in. Damage arrives through
 * takeHit(), which ends in die().
 */
#include "platform/packages/ShooterNpc.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.hpp"
#include "platform/packages/ShooterFramework.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/ShooterWaypointGroup.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {
constexpr float kArrived = 0.5f;   // metres from a destination that count as there
constexpr float kRetarget = 0.25f; // game seconds between looks round for foes

// Distances and directions are taken on the ground: a target 3 ahead and 4 up counts as 3 away,
// not 5.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
} // namespace

void ShooterNpc::describe(FieldVisitor& v) {
    v.scene("npcSpawner", npcSpawner, "Framework spawner told of its death");
    v.scene("huntPlayer", huntPlayer, "Go after the player wherever it is");
    v.scene("spawned", spawned, "Made by a spawner rather than placed in the scene");
    v.scene("waypointGroup", waypointGroup, "Patrol route");
    v.scene("walkOnPatrol", walkOnPatrol, "Walk the route rather than run it");
    v.scene("standWatch", standWatch, "Stay put instead of patrolling");
    v.scene("firstWaypoint", firstWaypoint, "Waypoint to start from, numbered from 1");
    v.scene("faction", faction, "Side it fights for");
    v.scene("hitPoints", hitPoints, "Hit points left");
    v.scene("walkSpeed", walkSpeed, "Walking speed, units a second");
    v.scene("runSpeed", runSpeed, "Running speed, units a second");
    v.scene("sightRange", sightRange, "Distance at which it notices the player");
    v.scene("attackRange", attackRange, "Distance at which it attacks");
    v.scene("attackDamage", attackDamage, "Hit points an attack takes off");
    v.scene("attackInterval", attackInterval, "Game seconds between attacks");
    v.scene("bodyTime", bodyTime, "Game seconds its body stays after death");
    v.runtime("playerObj", playerObj, "The player it knows of");
    v.runtime("state", state, "What it does now");
    v.runtime("started", started, "Its set-up has been read");
    v.runtime("waypoint", waypoint, "Waypoint it heads for");
    v.runtime("destination", destination, "Where it was sent");
    v.runtime("running", running, "It runs rather than walks");
    v.runtime("attackCooldown", attackCooldown, "Game seconds until it can attack again");
    v.runtime("retargetIn", retargetIn, "Game seconds until it looks for a foe again");
    v.runtime("foe", foe, "The one it fights");
}

void ShooterNpc::onCreated() {
    if (SceneObject* p = ShooterFramework::findPlayerObject(scene())) playerObj = p->ref();
}

// A spawned NPC is left alone here, since its spawner fills in the set-up fields and starts it.
void ShooterNpc::onBegin() {
    if (!spawned) start();
}

void ShooterNpc::start() {
    if (started) return;
    started = true;
    waypoint = firstWaypoint;
    patrolOrIdle();
}

// Also the way back after a fight or a move. The waypoint index is kept, so a patrol resumes
// towards the point it was heading for instead of starting over.
void ShooterNpc::patrolOrIdle() {
    if (standWatch || !waypointGroup) {
        state = NpcState::Idle;
        return;
    }
    state = NpcState::Patrol;
    running = !walkOnPatrol;
    destination = waypointGroup->waypoint(waypoint);
}

void ShooterNpc::goToPosition(const glm::vec3& position, bool run) {
    if (isDead()) return;
    // Counts as starting, so a later start() does nothing and can't replace this order with a
    // patrol.
    started = true;
    state = NpcState::Move;
    destination = position;
    running = run;
}

ShooterPlayer* ShooterNpc::player() const {
    SceneObject* p = playerObj.get();
    return p ? p->getComponent<ShooterPlayer>() : nullptr;
}

void ShooterNpc::onTick() {
    float dt = clock().deltaTime();
    if (!started || isDead() || dt <= 0.0f) return;
    const glm::vec3 here = object().position();
    // An NPC of faction 0 never targets the player, though it still fights NPCs of other factions.
    ShooterPlayer* target = faction != 0 ? player() : nullptr;
    float playerDistance = target ? glm::length(flat(target->object().position() - here)) : 0.0f;
    // Hunters chase once they have reached where they were sent; others when they see the player.
    bool chasePlayer =
        target && !target->dead && (playerDistance <= sightRange || (huntPlayer && state != NpcState::Move));
    // The scan walks all the scene's components, so it runs every quarter second; a foe's death
    // brings it forward. Between scans the foe is kept even if it moves out of sight.
    retargetIn -= dt;
    if (retargetIn <= 0.0f || (foe && foe->isDead())) {
        retargetIn = kRetarget;
        foe = refTo(nearestFoe());
    }
    ShooterNpc* other = foe.get();
    if (other && other->isDead()) other = nullptr;
    // Whichever foe is nearer: the player or an NPC of another side.
    if (other && (!chasePlayer || glm::length(flat(other->object().position() - here)) < playerDistance)) {
        // The strike is takeHit, not ApplyDamage, so a victim of another NPC isn't sent hunting
        // the player. A tie in distance goes to the player: a foe at 8 is chosen over a player at
        // 10, but not over one at 8.
        engage(other->object().position(), dt, [other, this] { other->takeHit(attackDamage); });
        return;
    }
    if (chasePlayer) {
        engage(target->object().position(), dt, [target, this] { target->ApplyDamage(attackDamage); });
        return;
    }
    // The fight is over, so it goes back to its patrol or idles. A move that the fight interrupted
    // is not taken up again.
    if (state == NpcState::Hunt || state == NpcState::Attack) patrolOrIdle();
    float speed = running ? runSpeed : walkSpeed;
    if (state == NpcState::Move && stepTowards(destination, speed, dt)) {
        patrolOrIdle();
    } else if (state == NpcState::Patrol && stepTowards(destination, speed, dt)) {
        // Patrol is entered only with a waypoint group set, which is why the group is used here
        // without a test.
        waypoint = waypointGroup->next(waypoint);
        destination = waypointGroup->waypoint(waypoint);
    }
}

// Walks every component in the scene. The NPC itself drops out by the faction test, as it shares
// its own faction.
ShooterNpc* ShooterNpc::nearestFoe() const {
    ShooterNpc* best = nullptr;
    // Starting at sightRange makes it the limit of the search, and a foe exactly that far away
    // still counts.
    float bestDistance = sightRange;
    const glm::vec3 here = object().position();
    for (LogicComponent* c : scene().components()) {
        auto* other = dynamic_cast<ShooterNpc*>(c);
        if (!other || other->faction == faction || !other->started || other->isDead() || !other->isActiveAndEnabled())
            continue;
        float distance = glm::length(flat(other->object().position() - here));
        if (distance <= bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

// Called once per tick of a fight, with the target's current position. At most one strike falls
// per call.
template <class Strike> void ShooterNpc::engage(const glm::vec3& at, float dt, Strike strike) {
    float distance = glm::length(flat(at - object().position()));
    if (distance > attackRange) {
        state = NpcState::Hunt;
        // Leaves the NPC running; patrolOrIdle() sets the pace again when it returns to patrol.
        running = true;
        stepTowards(at, runSpeed, dt);
        return;
    }
    // The first strike comes a full interval after getting within range. Falling back to Hunt when
    // the target steps out means the wait starts again.
    if (state != NpcState::Attack) {
        state = NpcState::Attack;
        attackCooldown = attackInterval;
    }
    face(flat(at - object().position()));
    attackCooldown -= dt;
    if (attackCooldown <= 0.0f) {
        // Adding the interval keeps the overshoot, so the average rate holds: with 1.5 s and ticks
        // of 0.4 s, the timer reaches -0.1, strikes, and restarts at 1.4.
        attackCooldown += attackInterval;
        strike();
    }
}

bool ShooterNpc::stepTowards(const glm::vec3& to, float speed, float dt) {
    glm::vec3 here = object().position();
    glm::vec3 way = flat(to - here);
    float distance = glm::length(way);
    // Already there: it doesn't move or turn. This also keeps the distance used as a divisor below
    // above zero.
    if (distance <= kArrived) return true;
    glm::vec3 direction = way / distance;
    face(direction);
    // The step is capped at the distance left, so a long tick can't overshoot. The direction is
    // flat, so the NPC keeps its height.
    object().setPosition(here + direction * std::min(speed * dt, distance));
    // Judged by what is left after the step: from 0.55 away, a step of 0.1 leaves 0.45 and already
    // counts as arrived.
    return distance - speed * dt <= kArrived;
}

void ShooterNpc::face(const glm::vec3& direction) {
    // With almost no direction the current facing is kept; atan2 of two zeros would snap it round
    // to +z.
    if (glm::length(direction) < 1e-4f) return;
    // Yaw 0 faces +z, and a direction along +x gives 90 degrees.
    float yaw = std::atan2(direction.x, direction.z);
    object().setRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void ShooterNpc::ApplyDamage(float amount) {
    if (isDead() || amount <= 0.0f) return;
    // Being shot gives the shooter away.
    huntPlayer = true;
    takeHit(amount);
}

void ShooterNpc::takeHit(float amount) {
    if (isDead() || amount <= 0.0f) return;
    hitPoints -= amount;
    if (hitPoints <= 0.0f) die();
}

void ShooterNpc::die() {
    // Set before anything else, so that isDead() turns away further damage and the spawner hears
    // of an NPC already dead.
    state = NpcState::Dead;
    hitPoints = 0.0f;
    // Child colliders are switched off as well, so the body stops taking part in collisions while
    // it lies there.
    for (Collider* c : object().getComponentsInChildren<Collider>()) c->setEnabled(false);
    if (ShooterNpcSpawner* s = npcSpawner.get()) s->npcDied(*this);
    // Delayed, so the object outlives the call to the spawner above and the body remains for
    // bodyTime.
    engine().destroy(&object(), bodyTime);
}

} // namespace platform

using platform::ShooterNpc;
FS_ENGINE_COMPONENT(ShooterNpc, "A shooter-framework NPC: patrols, hunts, attacks, takes damage and dies",
                    platform::op<&ShooterNpc::ApplyDamage>("ApplyDamage", "Takes this many hit points off"))
