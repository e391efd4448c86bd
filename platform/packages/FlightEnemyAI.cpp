/*
 * Steers a plane toward one aim point per tick, moves it along its nose and fires at the player
 * when lined up. onTick runs the steps in a fixed order: aimPoint picks the target, steerToward
 * turns by a limited angle, the plane moves along the new heading, then shootAtPlayer tests that
 * heading. aimPoint holds the decisions and changes the state kept between ticks: the patrol
 * index, the break-away timer and its side. Chasing comes before patrolling, and a break under way
 * comes before both.
 */
#include "platform/packages/FlightEnemyAI.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightWeaponController.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {
// The angle in degrees between two directions; 0 for a zero vector.
float angleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // Without this the division below would be by zero.
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the cosine of two parallel directions just past 1, where acos gives NaN;
    // the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
} // namespace

void FlightEnemyAI::describe(FieldVisitor& v) {
    v.scene("waypoints", waypoints, "Patrol points, flown in order and round again");
    v.scene("speed", speed, "Units a second");
    v.scene("turnRate", turnRate, "Degrees a second it can turn at most");
    v.scene("fireRange", fireRange, "Distance within which it fires");
    v.scene("fireCone", fireCone, "Degrees off its nose within which it fires");
    v.scene("arriveDistance", arriveDistance, "Distance at which a patrol point counts as reached");
    v.scene("engageRange", engageRange, "Distance within which it leaves its patrol to chase the player; 0 never");
    v.scene("breakDistance", breakDistance, "Distance at which a chase breaks away to come round again");
    v.scene("breakTime", breakTime, "Seconds a break away lasts");
    v.scene("floor", floor, "World height below which it pulls up");
    v.runtime("nextWaypoint", nextWaypoint, "Index of the patrol point it flies to");
    v.runtime("breaking", breaking, "Seconds of breaking away left");
    v.runtime("breakSide", breakSide, "Side of the next break away: 1 right, -1 left");
}

void FlightEnemyAI::onTick() {
    const float dt = clock().deltaTime();
    if (dt <= 0.0f) return;
    SceneObject& plane = object();
    glm::vec3 point;
    if (aimPoint(point, dt)) {
        // Below the floor the aim point is raised by its own distance, so the plane climbs at 45
        // degrees or more. A point 100 away at the same height ends up 100 higher.
        if (plane.position().y < floor)
            point.y = std::max(point.y, plane.position().y + glm::length(point - plane.position()));
        steerToward(point, dt);
    }
    // Runs even when there is no aim point: the plane then flies straight on.
    plane.translate(plane.forward() * speed * dt);
    shootAtPlayer();
}

// May start or count down a break and advance the patrol index, so call it once per tick.
bool FlightEnemyAI::aimPoint(glm::vec3& point, float dt) {
    SceneObject& plane = object();
    auto* player = engageRange > 0.0f ? scene().findComponent<FlightPlayerControl>() : nullptr;
    if (player) {
        const glm::vec3 to = player->object().position() - plane.position();
        const float distance = glm::length(to);
        // Tested before the range, so a break runs its full time even if it carries the plane
        // beyond engageRange.
        if (breaking > 0.0f) {
            breaking -= dt;
            // Away and to one side, level with where it is.
            const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), to) * static_cast<float>(breakSide);
            // Twice as much sideways as backwards: with the player 100 ahead at the same height,
            // the point lies 100 behind and 200 to the side. It is worked out afresh each tick
            // from where the player is now.
            point = plane.position() - to + side * 2.0f;
            point.y = plane.position().y;
            return true;
        }
        if (distance <= engageRange) {
            if (distance < breakDistance) {
                // Only sets up the break: this tick still aims at the player, and the turn away
                // begins on the next one. The side flips before use, so from the initial 1 the
                // first break uses -1.
                breaking = breakTime;
                breakSide = -breakSide;
            }
            point = player->object().position();
            return true;
        }
    }
    if (waypoints.empty()) return false;
    // The index may come from outside the list's range. The empty check above must stay first, as
    // clamp needs a lower bound no greater than the upper one.
    nextWaypoint = std::clamp(nextWaypoint, 0, static_cast<int>(waypoints.size()) - 1);
    SceneObject* w = waypoints[static_cast<std::size_t>(nextWaypoint)].get();
    if (!w) return false;
    point = w->position();
    // The point just reached is still the aim for this tick; the next one takes over on the
    // following tick. With three points the index goes 0, 1, 2, 0.
    if (glm::length(point - plane.position()) <= arriveDistance)
        nextWaypoint = (nextWaypoint + 1) % static_cast<int>(waypoints.size());
    return true;
}

void FlightEnemyAI::steerToward(const glm::vec3& point, float dt) {
    SceneObject& plane = object();
    const glm::vec3 to = point - plane.position();
    const float angle = angleBetween(plane.forward(), to);
    // Covers both a point dead ahead and one at the plane's own position, where no axis could be
    // found.
    if (angle <= 0.0f) return;
    glm::vec3 axis = glm::cross(plane.forward(), to);
    // Straight behind: any turn will do, so turn about the world's up.
    if (glm::length(axis) < 1e-6f) axis = glm::vec3(0, 1, 0);
    // Taking the smaller angle stops the nose swinging past the point. At 90 degrees a second and
    // a tick of 0.02 s, it turns 1.8 degrees at most.
    const float step = std::min(angle, turnRate * dt);
    // The axis is in world space, so the turn multiplies the rotation from the left.
    plane.setRotation(glm::angleAxis(glm::radians(step), glm::normalize(axis)) * plane.rotation());
}

// Independent of the chase: a plane that keeps to its patrol also fires when the player crosses
// its cone. It asks for a shot on every such tick and ignores the result.
void FlightEnemyAI::shootAtPlayer() {
    auto* player = scene().findComponent<FlightPlayerControl>();
    auto* weapons = object().getComponent<FlightWeaponController>();
    if (!player || !weapons) return;
    const glm::vec3 to = player->object().position() - object().position();
    if (glm::length(to) > fireRange || angleBetween(object().forward(), to) > fireCone) return;
    weapons->fire();
}

} // namespace platform

using platform::FlightEnemyAI;
FS_ENGINE_COMPONENT(FlightEnemyAI, "An enemy plane that flies its patrol and fires at the player's plane")
