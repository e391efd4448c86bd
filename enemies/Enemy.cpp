#include "enemies/Enemy.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

constexpr float kGravity = -90.0f;
constexpr float kTurnRate = 5.0f;
constexpr float kFade = 0.3f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The unit vector along v, or zero for a vector too short to have a direction.
glm::vec3 directionOf(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}

// The rotation that faces a level unit direction: a turn about y by half the angle, straight from
// the direction (what quatLookAtLH makes, without its search for the largest component).
glm::quat facingLevel(const glm::vec3& d) {
    // The half-angle's cosine and sine are s / 2 and x / s (facing ahead), or |x| / s and s / 2
    // (facing back), for s = sqrt(2 (1 + |z|)), which never loses the small one to rounding.
    const float s = std::sqrt(2.0f * (1.0f + std::abs(d.z)));
    const bool ahead = d.z >= 0.0f;
    const float w = ahead ? s * 0.5f : std::abs(d.x) / s;
    const float y = ahead ? d.x / s : std::copysign(s * 0.5f, d.x);
    return {w, 0.0f, y, 0.0f};
}

// Normalised linear interpolation along the shorter way round.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void Enemy::describe(platform::FieldVisitor& v) {
    v.scene("GravityMult", GravityMult, "Gravity scale while falling");
    v.scene("Slip", Slip, "How fast it steers toward its target: higher turns sharper");
    v.runtime("fallvelocity", fallvelocity, "Speed of the fall now");
    v.runtime("moveDirection", moveDirection, "Direction of the move this tick");
    v.scene("Myself", Myself, "The object whose animation plays the poses (default: the unit)");
    v.scene("Speed", Speed, "Running speed");
    v.scene("footstepSound", footstepSound, "Footstep sounds (not played)");
    v.scene("targetPosition", targetPosition, "Where the current plan goes");
    v.scene("timethink", timethink, "Ticks until the next plan");
    v.scene("RunPose", RunPose, "Run animation clip");
    v.scene("IdlePose", IdlePose, "Idle animation clip");
    v.runtime("state", state, "The current plan: run toward the target or stand");
    v.runtime("characterController", characterController, "The unit's character controller");
    v.scene("DistanceToGround", DistanceToGround, "Height above the ground that counts as standing");
    v.runtime("isGrounded", isGrounded, "The unit stands on the ground");
}

void Enemy::onBegin() {
    if (!Myself) Myself = object().ref();
    controller_ = object().getComponent<platform::CharacterController>();
    characterController = platform::refTo(controller_);
    animation_ = Myself->getComponent<platform::Animation>();
    if (animation_) animation_->playQueued(IdlePose);
}

void Enemy::plan() {
    if (timethink <= 0) {
        platform::Random& r = random();
        const int x = r.range(-200, 200);
        const int z = r.range(-200, 200);
        targetPosition = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
        timethink = r.range(100, 500);
        state = r.range(0, 2);
    } else {
        --timethink;
    }
}

void Enemy::turn(const glm::vec3& toTarget, float dt) {
    if (toTarget == glm::vec3(0.0f)) return; // standing on the target: no way to face
    const float t = std::clamp(dt * kTurnRate, 0.0f, 1.0f);
    if (t == 0.0f) return; // the clock stands still: so does the unit, and its colliders keep their volumes
    platform::SceneObject& unit = object();
    const glm::quat wanted = toTarget.y == 0.0f ? facingLevel(toTarget) : glm::quatLookAtLH(toTarget, kUp);
    const glm::quat now = unit.rotation();
    const glm::quat turned = nlerp(now, wanted, t);
    // A unit that already faces its way (one standing, once it has turned) keeps its transform,
    // so its colliders keep their volumes and its children their places.
    if (std::memcmp(&turned, &now, sizeof turned) != 0) unit.setRotation(turned);
}

void Enemy::onTick() {
    const float dt = clock().deltaTime();
    plan();
    isGrounded = GroundChecking();
    platform::SceneObject& unit = object();
    const glm::vec3 position = unit.position();
    targetPosition.y = position.y;
    const glm::vec3 toTarget = directionOf(targetPosition - position);
    turn(toTarget, dt);
    if (state == 0) {
        if (animation_) animation_->crossFade(RunPose, kFade);
        moveDirection += (toTarget - moveDirection) * std::clamp(dt * Slip, 0.0f, 1.0f);
    } else if (state == 1) {
        if (animation_) animation_->crossFade(IdlePose, kFade);
        moveDirection = glm::vec3(0.0f);
    }
    moveDirection.y = fallvelocity;
    // A stopped clock (a level waiting for Play) moves no one: the move, which would only look
    // around where the unit stands, waits for it to run.
    if (controller_ && characterController && dt > 0.0f) controller_->move(moveDirection * Speed * dt);
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

bool Enemy::GroundChecking() {
    platform::Collider* collider = controller_;
    if (!collider) collider = object().getComponent<platform::Collider>();
    if (!collider) return false;
    if (controller_ && controller_->isGrounded()) return true;
    const glm::vec3 from = collider->bounds().center();
    return engine().physics().raycast(scene(), from, -kUp, DistanceToGround + 0.1f).has_value();
}

} // namespace game

using game::Enemy;
FS_REGISTER_COMPONENT(Enemy, "An enemy unit wandering, running and standing on its own")
