/*
 * Counts ticks, not seconds, towards the next drop and starts again from zero after each one. The
 * cap comes from TemplateCount, so active objects with the same tag count even if this spawner did
 * not make them.
 */
#include "enemies/Spawner.hpp"

#include "platform/render/Renderer.hpp"

namespace game {

namespace {
constexpr int kDefaultFrames = 10;
constexpr float kDropHeight = 20.0f;
} // namespace

void Spawner::describe(platform::FieldVisitor& v) {
    v.scene("Objectman", Objectman, "Template to copy");
    v.runtime("timeSpawn", timeSpawn, "Frames since the last drop");
    v.scene("timeSpawnMax", timeSpawnMax, "Frames between drops; 0 or less means 10");
    v.scene("enemyCount", enemyCount, "Most objects with the template's tag at once");
    v.scene("radiun", radiun, "Half the side of the square it drops into");
}

void Spawner::onBegin() {
    if (auto* marker = object().getComponent<platform::Renderer>()) marker->setEnabled(false);
}

void Spawner::onTick() {
    if (!Objectman) return;
    const int n = copies_.of(scene(), *Objectman);
    // Counted before the cap test, so waiting at the cap still uses up the interval and a freed
    // place can be filled at once.
    timeSpawn += 1.0f;
    if (static_cast<float>(n) >= enemyCount) return;
    const int limit = timeSpawnMax > 0 ? timeSpawnMax : kDefaultFrames;
    if (timeSpawn < static_cast<float>(limit)) return;
    platform::Random& r = random();
    // The upper end is left out: a radiun of 5 gives -5 to 4.
    const int dx = r.range(-radiun, radiun);
    const int dz = r.range(-radiun, radiun);
    const glm::vec3 at = object().position() + glm::vec3(static_cast<float>(dx), kDropHeight, static_cast<float>(dz));
    if (platform::SceneObject* copy = engine().instantiate(*Objectman, at, glm::quat(1, 0, 0, 0))) {
        const float s = static_cast<float>(r.range(5, 20));
        // Read before the scale is replaced: a copy scaled (2, 3, 4) with a draw of 7 becomes (7,
        // 2, 2).
        const float x = copy->localScale().x;
        copy->setLocalScale({s, x, x});
    }
    timeSpawn = 0.0f;
}

} // namespace game

using game::Spawner;
FS_REGISTER_COMPONENT(Spawner, "Drops copies of a template around itself every few frames")
