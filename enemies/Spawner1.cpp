/*
 * Copies a template on a game-time interval while the scene-wide tag count is below the cap.
 * onTick picks a point, TerrainFloor raises it and has PositionOnTerrain cast a ray down, and the
 * copy is placed at the height found. No list of copies is kept.
 */
#include "enemies/Spawner1.hpp"

#include "platform/physics/Terrain.hpp"
#include "platform/render/Renderer.hpp"

namespace game {

void Spawner1::describe(platform::FieldVisitor& v) {
    v.scene("Objectman", Objectman, "Template to copy");
    v.runtime("timetemp", timetemp, "Game time of the last copy");
    v.scene("timeSpawn", timeSpawn, "Game seconds between copies");
    v.scene("enemyCount", enemyCount, "Most objects with the template's tag at once");
    v.scene("radiun", radiun, "Half the side of the square it spawns into");
}

void Spawner1::onBegin() {
    if (auto* marker = object().getComponent<platform::Renderer>()) marker->setEnabled(false);
    // The first copy waits a full timeSpawn from here.
    timetemp = static_cast<float>(clock().time());
}

void Spawner1::onTick() {
    if (!Objectman) return;
    if (copies_.of(scene(), *Objectman) >= enemyCount) return;
    if (!(static_cast<float>(clock().time()) > timetemp + timeSpawn)) return;
    // Reset only when a copy is due, so time spent at the cap counts towards the interval.
    timetemp = static_cast<float>(clock().time());
    platform::Random& r = random();
    const int dx = r.range(-radiun, radiun);
    const int dz = r.range(-radiun, radiun);
    const glm::vec3 here = object().position();
    const glm::vec3 candidate = here + glm::vec3(static_cast<float>(dx), here.y, static_cast<float>(dz));
    engine().instantiate(*Objectman, TerrainFloor(candidate), glm::quat(1, 0, 0, 0));
}

glm::vec3 Spawner1::TerrainFloor(const glm::vec3& position) {
    // Starting 100 units higher finds ground that rises above the given point.
    const platform::RaycastHit h = PositionOnTerrain(position + glm::vec3(0, 100, 0));
    return {position.x, h.point.y + 1.0f, position.z};
}

platform::RaycastHit Spawner1::PositionOnTerrain(const glm::vec3& position) {
    platform::RaycastHit record;
    // This start point is the answer when the scene has no Terrain or the ray meets nothing.
    record.point = position;
    if (!scene().findComponent<platform::Terrain>()) return record;
    if (auto hit = engine().physics().raycast(scene(), position, glm::vec3(0, -1, 0))) record = *hit;
    return record;
}

} // namespace game

using game::Spawner1;
FS_REGISTER_COMPONENT(Spawner1, "Makes copies of a template on the ground around itself every few seconds")
