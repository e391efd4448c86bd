// The view of one frame (view/ViewBuilder): the first level of the game as the player stands in
// it, with fifteen soldiers in sight across the field before them, on a 1280 x 720 screen.
// Reports the things seen and the heap allocations each view makes (a steady one makes none).
// BM_ViewOfALevel looks again at the same frame (every drawn box kept); BM_ViewOfALevelInMotion
// lets the game run a glance (four frames) between views, so the soldiers have walked and swung
// their limbs and their boxes are worked out again, as in the bot's campaign. Only the views are
// timed.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "CountingAllocator.hpp"
#include "platform/Platform.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "view/View.hpp"
#include "view/ViewBuilder.hpp"

namespace {

using namespace platform;

constexpr int kSoldiers = 15;
constexpr glm::vec2 kScreen{1280, 720};

// The game's level scene, a few seconds in, with soldiers added in a fan before the eye.
std::string setUp(Engine& engine) {
    BuildList list;
    if (std::string e = readBuildList(std::filesystem::path(FS_DEFAULT_SCENES) / "build.json", list); !e.empty())
        return e;
    int index = -1;
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i)
        if (list.scenes[static_cast<std::size_t>(i)].name == "GamePlay") index = i;
    if (index < 0) return "no GamePlay scene in the build list";
    StaticsRegistry::instance().resetAll();
    engine.scenes().setBuildList(list);
    if (std::string e = engine.loadSceneNow(index); !e.empty()) return e;
    for (int i = 0; i < 300; ++i) engine.step(Engine::kDefaultStep);
    Scene& scene = engine.scene();
    const Camera* camera = Camera::main(scene);
    const Prefab* soldier = scene.prefab("Soldier");
    if (!camera || !soldier) return "the level has no camera or no soldier";
    const SceneObject& eye = camera->object();
    float ground = 0.0f;
    for (LogicComponent* c : scene.colliders())
        if (&c->type() == &Terrain::staticType())
            ground = static_cast<const Terrain*>(c)->heightAt(eye.position().x, eye.position().z);
    glm::vec3 ahead = eye.forward(), right = eye.right();
    ahead.y = right.y = 0.0f;
    ahead = glm::normalize(ahead);
    right = glm::normalize(right);
    for (int i = 0; i < kSoldiers; ++i) {
        const float d = 25.0f + 4.0f * static_cast<float>(i);
        const float across = (static_cast<float>(i) - 7.0f) * 0.04f * d;
        glm::vec3 at = eye.position() + ahead * d + right * across;
        at.y = ground;
        if (!engine.instantiate(*soldier, at, glm::quat(1, 0, 0, 0))) return "the soldier did not come";
    }
    engine.step(Engine::kDefaultStep);
    return {};
}

void BM_ViewOfALevel(benchmark::State& state) {
    Engine engine;
    if (std::string e = setUp(engine); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    view::ViewBuilder builder;
    view::View sight;
    builder.build(engine, kScreen, sight); // its room, once
    const AllocationWindow allocations;
    setSteady(true);
    for (auto _ : state) {
        builder.build(engine, kScreen, sight);
        benchmark::DoNotOptimize(sight.things().data());
    }
    setSteady(false);
    std::size_t figures = 0;
    for (const view::Thing& t : sight.things()) figures += t.shape == "capsule" && t.pose != view::Pose::Lying;
    state.counters["things"] = static_cast<double>(sight.things().size());
    state.counters["figures"] = static_cast<double>(figures);
    state.counters["ui"] = static_cast<double>(sight.ui().size());
    state.counters["allocs_per_view"] = allocations.perIteration(state);
}
BENCHMARK(BM_ViewOfALevel)->Unit(benchmark::kMicrosecond);

void BM_ViewOfALevelInMotion(benchmark::State& state) {
    constexpr int kGlanceFrames = 4;
    Engine engine;
    if (std::string e = setUp(engine); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    // The level waits paused for the player's first touch: let it run.
    engine.clock().setTimeScale(1.0f);
    view::ViewBuilder builder;
    view::View sight;
    builder.build(engine, kScreen, sight);
    std::uint64_t allocations = 0, moved = 0;
    for (auto _ : state) {
        for (int i = 0; i < kGlanceFrames; ++i) engine.step(Engine::kDefaultStep);
        const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        builder.build(engine, kScreen, sight);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        for (const view::Thing& t : sight.things()) moved += t.moved;
        benchmark::DoNotOptimize(sight.things().data());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["things"] = static_cast<double>(sight.things().size());
    state.counters["moved_per_view"] = n > 0 ? static_cast<double>(moved) / n : 0.0;
    state.counters["allocs_per_view"] = n > 0 ? static_cast<double>(allocations) / n : 0.0;
}
// The level runs on with each view: a fixed count keeps the runs alike (the soldiers close in).
BENCHMARK(BM_ViewOfALevelInMotion)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

} // namespace

int main(int argc, char** argv) { return countingBenchmarkMain(argc, argv); }
