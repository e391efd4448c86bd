#pragma once
// How the bot gets to a goal on foot: straight there when the goal is about as high as it stands,
// else by a ramp of the level (a solid box whose top is a slope it can walk) that rises from its
// own height to the goal's: to a spot a few steps before the ramp's foot, straight up its slope,
// a step onto the top and on to the goal. It reads the level's colliders and nothing else.

#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Scene;
}

namespace bot {

class RoutePlanner {
  public:
    // Heights within this of each other are reached by walking straight.
    static constexpr float kStepHeight = 1.5f;
    // Steeper than this is a wall, not a ramp.
    static constexpr float kMaxSlopeDegrees = 40.0f;

    // The points to walk to in turn, the goal last. Just the goal when it is about level with
    // `from` or when no ramp leads up to it.
    static std::vector<glm::vec3> plan(const platform::Scene& scene, const glm::vec3& from, const glm::vec3& goal);
};

} // namespace bot
