#include "bot/RoutePlanner.hpp"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace bot {

namespace {

// Walked onto along the slope's line, so the feet meet the ramp square at its foot.
constexpr float kApproach = 4.0f;
// Past the top edge, far enough to stand on what the ramp leads to.
constexpr float kOnTop = 2.0f;

struct Ramp {
    glm::vec3 foot; // middle of the top surface's low edge
    glm::vec3 top;  // middle of its high edge
};

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The walkable top of a box: its face that looks most upward, when that face is a gentle slope.
std::optional<Ramp> rampOf(const platform::Shape& box) {
    int up = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(box.axes[i].y) > std::fabs(box.axes[up].y)) up = i;
    const glm::vec3 normal = box.axes[up].y < 0.0f ? -box.axes[up] : box.axes[up];
    const float slope = glm::degrees(std::acos(std::fmin(normal.y, 1.0f)));
    if (slope < 2.0f || slope > RoutePlanner::kMaxSlopeDegrees) return std::nullopt;
    // Of the two axes along the face, the one that climbs is the ramp's length.
    int along = (up + 1) % 3;
    if (const int other = (up + 2) % 3; std::fabs(box.axes[other].y) > std::fabs(box.axes[along].y)) along = other;
    const glm::vec3 uphill = box.axes[along].y < 0.0f ? -box.axes[along] : box.axes[along];
    const glm::vec3 face = box.a + normal * box.half[up];
    return Ramp{face - uphill * box.half[along], face + uphill * box.half[along]};
}

} // namespace

std::vector<glm::vec3> RoutePlanner::plan(const platform::Scene& scene, const glm::vec3& from, const glm::vec3& goal) {
    if (goal.y - from.y <= kStepHeight) return {goal};
    std::optional<Ramp> best;
    float bestLength = 0.0f;
    for (platform::LogicComponent* c : scene.components()) {
        const auto* collider = dynamic_cast<const platform::BoxCollider*>(c);
        if (!collider || collider->isTrigger || !collider->isActiveAndEnabled()) continue;
        const platform::Shape box = collider->worldShape();
        if (box.kind != platform::Shape::Kind::Box) continue;
        const std::optional<Ramp> ramp = rampOf(box);
        // It must start where the walker stands and end where the goal is.
        if (!ramp || ramp->foot.y > from.y + kStepHeight || std::fabs(ramp->top.y - goal.y) > kStepHeight) continue;
        const float length =
            flatDistance(from, ramp->foot) + flatDistance(ramp->foot, ramp->top) + flatDistance(ramp->top, goal);
        if (!best || length < bestLength) best = ramp, bestLength = length;
    }
    if (!best) return {goal};
    glm::vec3 uphill = best->top - best->foot;
    uphill.y = 0.0f;
    uphill = glm::length(uphill) > 0.0f ? glm::normalize(uphill) : uphill;
    return {best->foot - uphill * kApproach, best->top + uphill * kOnTop, goal};
}

} // namespace bot
