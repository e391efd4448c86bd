#pragma once
// An enemy plane of the flight kit: flies its patrol from waypoint to waypoint and back to the
// first, turning at most `turnRate` degrees a second, and fires its current weapon at the
// player's plane (the one with a FlightPlayerControl) while that is in range and within
// `fireCone` degrees of its nose. A stopped clock holds it.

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

    void describe(FieldVisitor& v) override;
    void onTick() override;

  private:
    void steerToward(const glm::vec3& point, float dt);
    void shootAtPlayer();
};

} // namespace platform
