/*
 * Moves a first-person body. Look calls turn it at once, while move() and setJump() only store
 * input, which onLateTick() turns into one character controller move a frame. The heading lives in
 * the body's rotation and the pitch in pitch_, which applyPitch() writes to the head. fallSpeed_
 * carries the vertical speed from frame to frame, and grounded_ is the answer of the last move, so
 * a jump depends on where the previous move left the body.
 */
#include "platform/packages/SniperMotor.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr float kStickSpeed = 2.0f; // a grounded body keeps pressing down, so slopes keep it grounded
} // namespace

void SniperMotor::describe(FieldVisitor& v) {
    v.scene("lookSpeed", lookSpeed, "Degrees turned per unit of look input");
    v.scene("walkSpeed", walkSpeed, "Units a second");
    v.scene("jumpSpeed", jumpSpeed, "Upward speed a jump gives");
    v.scene("gravity", gravity, "Downward acceleration");
    v.scene("minPitch", minPitch, "Lowest head pitch, in degrees");
    v.scene("maxPitch", maxPitch, "Highest head pitch, in degrees");
    v.scene("head", head, "The head object that pitches");
    v.runtime("walk", walk_, "Walk input of this frame");
    v.runtime("jumpHeld", jumpHeld_, "Jump is held");
    v.runtime("pitch", pitch_, "Head pitch now, in degrees");
    v.runtime("grounded", grounded_, "The body stands on something");
}

void SniperMotor::onCreated() {
    if (head) return;
    if (auto* camera = object().getComponentInChildren<Camera>(true)) head = camera->object().ref();
}

SceneObject* SniperMotor::headObject() const { return head.get(); }

// Replaces the head's whole local rotation, so a turn given to it by other code is lost here.
// pitch_ counts up as positive, hence the minus sign: a pitch of 30 becomes -30 degrees about +x.
void SniperMotor::applyPitch() {
    // Rotating about +x by a positive angle tips the view down.
    if (SceneObject* h = headObject()) h->setLocalRotation(glm::angleAxis(glm::radians(-pitch_), kRight));
}

void SniperMotor::setAim(float x, float y) {
    // No look input leaves the view as it is, so whatever else turned the head (a level's
    // fly-over camera) keeps its turn.
    if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0f && y == 0.0f)) return;
    SceneObject& body = object();
    // The new turn multiplies from the left, which makes it a turn about the world's up even if
    // the body is tilted.
    body.setRotation(glm::angleAxis(glm::radians(x * lookSpeed), kUp) * body.rotation());
    // With lookSpeed 3 and a limit of 80, a y of 1 at pitch 79 gives 82, held to 80.
    pitch_ = std::clamp(pitch_ + y * lookSpeed, minPitch, maxPitch);
    applyPitch();
}

void SniperMotor::aimAt(const glm::vec3& point) {
    SceneObject* h = headObject();
    const glm::vec3 from = h ? h->position() : object().position();
    const glm::vec3 d = point - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point at the head itself has no direction, so the view stays as it is.
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
    // Heading 0 faces +z, so a point straight along +x gives 90 degrees.
    object().setRotation(glm::angleAxis(std::atan2(d.x, d.z), kUp));
    // A point 3 units away and 3 up needs 45 degrees. Beyond the pitch limits the head stops at
    // the limit and does not reach the point.
    pitch_ = std::clamp(glm::degrees(std::atan2(d.y, flat)), minPitch, maxPitch);
    applyPitch();
}

void SniperMotor::onLateTick() {
    const float dt = clock().deltaTime();
    if (dt <= 0.0f) return;
    auto* cc = object().getComponent<CharacterController>();
    if (!cc) return;
    glm::vec3 forward = object().forward();
    // Flattened so that a tilted body still walks level and at full speed; a body facing straight
    // up or down falls back to +z.
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec3 step = (right * std::clamp(walk_.x, -1.0f, 1.0f) + forward * std::clamp(walk_.z, -1.0f, 1.0f));
    // Both axes at 1 give a length of about 1.41, cut to 1 so that diagonals are no faster.
    // Shorter input keeps its length and walks slower.
    if (glm::length(step) > 1.0f) step = glm::normalize(step);
    step *= walkSpeed;

    // Grounded speeds are set outright and only the airborne one builds up: gravity 20 over 0.1 s
    // takes off 2. jumpHeld_ is not cleared, so holding jump leaps again after each landing.
    if (grounded_ && jumpHeld_)
        fallSpeed_ = jumpSpeed;
    else if (grounded_)
        fallSpeed_ = -kStickSpeed;
    else
        fallSpeed_ -= gravity * dt;
    step.y = fallSpeed_;
    cc->move(step * dt);
    grounded_ = cc->isGrounded();
    if (grounded_ && fallSpeed_ < 0.0f) fallSpeed_ = -kStickSpeed;
}

} // namespace platform

using platform::SniperMotor;
FS_ENGINE_COMPONENT(SniperMotor, "The sniper rig's first-person motor: look, walk, jump and fall")
