#pragma once
// The area spawner, on its marker: while a player is near (or always), keeps at most MaxObject of
// its own copies alive, one every TimeSpawn game seconds, each a random template dropped onto the
// ground below a random point of its area. The marker's X scale is the activation radius and the
// area's width along world X; its Z scale is the area's depth.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Platform.hpp"

namespace game {

class EnemySpawner1 : public platform::LogicComponent {
    FS_COMPONENT(EnemySpawner1)
  public:
    std::vector<const platform::Prefab*> Objectman;
    float TimeSpawn = 3.0f;
    int MaxObject = 10;
    std::string PlayerTag = "Player";
    bool PlayerEnter = true;
    float timetemp = 0.0f;
    int indexSpawn = 0;
    // Every copy made, in order; a destroyed copy stays as an empty entry.
    std::vector<platform::Ref<platform::SceneObject>> spawnList;
    bool OnActive = false;
    int ObjectsNumber = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    void ObjectExistCheck();
    glm::vec3 DetectGround(const glm::vec3& position);

  private:
    bool playerNear() const;
    void spawn();
};

} // namespace game
