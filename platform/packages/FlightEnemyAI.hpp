#pragma once
// An enemy plane of the flight kit: flies its patrol from waypoint to waypoint and back to the
// first, turning at most `turnRate` degrees a second, and fires its current weapon at the
// player's plane (the one with a FlightPlayerControl) while that is in range and within
// `fireCone` degrees of its nose. A stopped clock holds it.
//
// With an `engageRange`, it leaves its patrol for the player's plane once that comes within it and
// chases it; when it has closed to `breakDistance` it breaks away to one side (the other side the
// next time) for `breakTime` seconds and comes round again. It pulls up below `floor`.

#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class FlightEnemyAI : public LogicComponent {
    FS_COMPONENT(FlightEnemyAI)
  public:
    std::vector<Ref<SceneObject>> waypoints;
    float speed = 30.0f;
    float turnRate = 90.0f;
    float fireRange = 250.0f;
    float fireCone = 8.0f;
    float arriveDistance = 5.0f;
    int nextWaypoint = 0;
    float engageRange = 0.0f; // 0: it keeps to its patrol
    float breakDistance = 60.0f;
    float breakTime = 3.0f;
    float floor = 30.0f;   // world height
    float breaking = 0.0f; // seconds of breaking away left
    int breakSide = 1;

    void describe(FieldVisitor& v) override;
    void onTick() override;

  private:
    // Where it flies this tick: the player, away from it, or its patrol point; false for nowhere.
    bool aimPoint(glm::vec3& point, float dt);
    void steerToward(const glm::vec3& point, float dt);
    void shootAtPlayer();
};

} // namespace platform
