#pragma once
// The timed terrain spawner, on its marker: while fewer than enemyCount objects carry the
// template's tag, makes a copy every timeSpawn game seconds one unit above the ground below a
// random point of a square of half side radiun around it.

#include <glm/vec3.hpp>

#include "enemies/TemplateCount.hpp"
#include "platform/Platform.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace game {

class Spawner1 : public platform::LogicComponent {
    FS_COMPONENT(Spawner1)
  public:
    const platform::Prefab* Objectman = nullptr; // its tag selects what is counted
    float timetemp = 0.0f;
    float timeSpawn = 3.0f;
    int enemyCount = 0;
    int radiun = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    glm::vec3 TerrainFloor(const glm::vec3& position);
    platform::RaycastHit PositionOnTerrain(const glm::vec3& position);

  private:
    TemplateCount copies_;
};

} // namespace game
