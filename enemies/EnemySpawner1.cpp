/*
 * Each tick tests for a nearby player, recounts the surviving copies, and then lets the cap and
 * the timer decide whether to spawn. The template is drawn one spawn ahead: onBegin draws the
 * first, and spawn() draws the next after using the current one. That lets onTick check the chosen
 * slot before anything is made. The list of copies belongs to this spawner alone, so other enemies
 * do not fill its cap.
 */
#include "enemies/EnemySpawner1.hpp"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kGroundProbe = 1000.0f;
}

void EnemySpawner1::describe(platform::FieldVisitor& v) {
    v.scene("Objectman", Objectman, "Templates to spawn, one chosen at random");
    v.scene("TimeSpawn", TimeSpawn, "Game seconds between spawns");
    v.scene("MaxObject", MaxObject, "Most copies alive at once");
    v.scene("PlayerTag", PlayerTag, "Tag of the player that wakes the spawner");
    v.scene("PlayerEnter", PlayerEnter, "Spawn only while the player is near");
    v.runtime("timetemp", timetemp, "Game time of the last spawn");
    v.runtime("indexSpawn", indexSpawn, "Template chosen for the next spawn");
    v.runtime("spawnList", spawnList, "Copies made so far");
    v.runtime("OnActive", OnActive, "The spawner works this tick: a player is near, or PlayerEnter is off");
    v.runtime("ObjectsNumber", ObjectsNumber, "Copies that still exist (deactivated ones count)");
}

void EnemySpawner1::onBegin() {
    indexSpawn = random().range(0, static_cast<int>(Objectman.size()));
    // Starting the timer here makes the first copy wait a full TimeSpawn.
    timetemp = static_cast<float>(clock().time());
}

bool EnemySpawner1::playerNear() const {
    const glm::vec3 here = object().position();
    const float radius = object().localScale().x;
    for (platform::SceneObject* player : scene().taggedObjects(PlayerTag))
        if (player->activeInHierarchy() && glm::distance(here, player->position()) < radius) return true;
    return false;
}

void EnemySpawner1::onTick() {
    OnActive = !PlayerEnter || playerNear();
    if (!OnActive) return;
    // Must come before the cap test below, which reads the count this refreshes.
    ObjectExistCheck();
    if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size())) return;
    if (!Objectman[static_cast<std::size_t>(indexSpawn)]) return;
    if (ObjectsNumber >= MaxObject) return;
    // The timer keeps running while the cap is reached: with TimeSpawn 3 and a last spawn at 10, a
    // copy destroyed at 20 is replaced that same tick.
    if (static_cast<float>(clock().time()) > timetemp + TimeSpawn) spawn();
}

void EnemySpawner1::spawn() {
    timetemp = static_cast<float>(clock().time());
    const glm::vec3 scale = object().localScale();
    platform::Random& r = random();
    // Offsets are whole units and range leaves out its upper end: a scale of 9 gives 4, so dx runs
    // from -4 to 3.
    const int hx = static_cast<int>(scale.x * 0.5f);
    const int dx = r.range(-hx, hx);
    const int dz = r.range(static_cast<int>(scale.z * -0.5f), static_cast<int>(scale.z * 0.5f));
    const glm::vec3 at =
        DetectGround(object().position() + glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz)));
    platform::SceneObject* copy =
        engine().instantiate(*Objectman[static_cast<std::size_t>(indexSpawn)], at, glm::quat(1, 0, 0, 0));
    if (copy) spawnList.push_back(copy->ref());
    indexSpawn = r.range(0, static_cast<int>(Objectman.size()));
}

void EnemySpawner1::ObjectExistCheck() {
    // Entries of destroyed copies count for nothing; dropping them keeps the walk short.
    std::erase_if(spawnList, [](const platform::Ref<platform::SceneObject>& c) { return !c.exists(); });
    ObjectsNumber = static_cast<int>(spawnList.size());
}

glm::vec3 EnemySpawner1::DetectGround(const glm::vec3& position) {
    const auto hit = engine().physics().raycast(scene(), position, glm::vec3(0, -1, 0), kGroundProbe);
    // With nothing below within the probe's length, the copy appears at the unprojected point.
    return hit ? hit->point : position;
}

} // namespace game

using game::EnemySpawner1;
FS_REGISTER_COMPONENT(EnemySpawner1, "Keeps a few enemies alive in its area while the player is near")
