// Engine::step over a level full of enemies: 20 area spawners around the player, each keeping its
// share of wandering soldiers (head and body receivers, character controller, run and idle
// animations) alive, on hilly ground (seeded noise, hills up to 12 m over 120 m). The spawners fill
// up during the warm-up; the timed frames are steady: every soldier plans, turns, steers and walks,
// every spawner looks for the player and recounts its copies.
//
// BM_WanderingEnemies/N keeps the crowd's density: 1,000 soldiers fill the field around the player,
// and a larger crowd a field as much larger, so the cost a soldier should stay flat.
// BM_DenseEnemies/N packs N soldiers four times as close. BM_RendererGather/N times what the
// window's renderer gathers to draw (bench/GatherTiming.hpp) in a frame of the same crowd seen
// from the player's eye, the engine stepping a frame (untimed) before each gather.
//
// Besides the time, each run reports allocs_per_frame (heap allocations of a steady frame, counted
// by this program's operator new; a steady frame should make none), the soldiers alive, and how
// many of them stand on the ground. FS_BENCH_TRACE_ALLOCS=N prints where the first N allocations
// of the timed frames come from.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "enemies/Enemy.hpp"
#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"

#include "CountingAllocator.hpp"
#ifdef FS_BENCH_GATHER
#include "GatherTiming.hpp"
#endif

// ---- The level -----------------------------------------------------------------------------

namespace {

using nlohmann::json;
using namespace platform;

constexpr int kSpawners = 20;
constexpr float kRing = 150.0f; // spawners stand on a ring around the player
constexpr int kWarmUpFrames = 120;
constexpr double kSoldiersAtBaseDensity = 1000.0; // soldiers on the field of ring kRing

json soldier() {
    return {
        {"name", "Soldier"},
        {"tag", "Enemy"},
        {"components",
         {{{"type", "Renderer"}, {"fields", {{"shape", "capsule"}}}},
          {{"type", "CharacterController"}, {"fields", {{"center", {0, 1, 0}}, {"radius", 0.4}, {"height", 2}}}},
          {{"type", "Animation"},
           {"fields", {{"clips", {"Run", "Idle"}}, {"playAutomatically", false}, {"loop", true}}}},
          {{"type", "Enemy"}},
          {{"type", "DamageManager1"}, {"fields", {{"deadbody", {"DeadSoldier"}}}}}}},
        {"children",
         {{{"name", "Body"},
           {"position", {0, 1, 0}},
           {"components",
            {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.35}, {"height", 1.4}}}}, {{"type", "Hit_Body"}}}}},
          {{"name", "Head"},
           {"position", {0, 1.85, 0}},
           {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.2}}}}, {{"type", "Hit_Head"}}}}}}}};
}

// `soldiers` at `density` times the density of 1,000 soldiers on the base field.
json level(int soldiers, double density) {
    // The field's side grows with the root of the soldiers an area.
    const double stretch = std::sqrt(soldiers / (kSoldiersAtBaseDensity * density));
    const double ring = kRing * stretch, side = 400.0 * stretch;
    json objects = json::array();
    objects.push_back({{"name", "Ground"},
                       {"components",
                        {{{"type", "Terrain"},
                          {"fields",
                           {{"size", {4000, 4000}},
                            {"resolution", 513},
                            {"noise", {{"seed", 7}, {"amplitude", 12}, {"wavelength", 120}, {"octaves", 4}}}}}}}}});
    objects.push_back(
        {{"name", "Player"},
         {"tag", "Player"},
         {"components",
          {{{"type", "CharacterController"}, {"fields", {{"center", {0, 0.9, 0}}, {"radius", 0.4}, {"height", 1.8}}}},
           {{"type", "SniperRig"}},
           {{"type", "SniperMotor"}},
           {{"type", "SniperGunHandle"}},
           {{"type", "SniperScore"}}}},
         {"children",
          {{{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 1.6, 0}},
            {"components", {{{"type", "Camera"}}}},
            {"children", {{{"name", "Sniper"}, {"components", {{{"type", "SniperGun"}}}}}}}}}}});
    for (int i = 0; i < kSpawners; ++i) {
        const double a = 2.0 * M_PI * i / kSpawners;
        objects.push_back(
            {{"name", "Spawner" + std::to_string(i)},
             {"position", {ring * std::cos(a), 100, ring * std::sin(a)}},
             {"scale", {side, 1, side}},
             {"components",
              {{{"type", "EnemySpawner1"},
                {"fields", {{"Objectman", {"Soldier"}}, {"TimeSpawn", 0}, {"MaxObject", soldiers / kSpawners}}}}}}});
    }
    return {{"scene", "Battlefield"},
            {"prefabs", {{"Soldier", soldier()}, {"DeadSoldier", {{"name", "DeadSoldier"}}}}},
            {"objects", objects}};
}

// The level, live, with every spawner full.
std::unique_ptr<Engine> battlefield(int soldiers, double density) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("fieldstrike-battlefield-" + std::to_string(::getpid()) + "-" + std::to_string(soldiers) + ".json");
    std::ofstream(file) << level(soldiers, density).dump();
    auto engine = std::make_unique<Engine>();
    engine->random().seed(1);
    std::vector<std::string> errors;
    auto scene = SceneFile::load(*engine, file, "Battlefield", 0, errors);
    std::filesystem::remove(file);
    if (!scene) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::abort();
    }
    scene->setMaxObjects(static_cast<std::size_t>(soldiers) * 3 + 100); // a soldier is three objects
    engine->setScene(std::move(scene));
    for (int i = 0; i < soldiers / kSpawners + kWarmUpFrames; ++i) engine->step();
    return engine;
}

void runCrowd(benchmark::State& state, double density) {
    StaticsRegistry::instance().resetAll();
    const int soldiers = static_cast<int>(state.range(0));
    auto engine = battlefield(soldiers, density);
    const std::uint64_t start = g_allocations.load(std::memory_order_relaxed);
    const std::size_t componentsBefore = engine->scene().components().size();
    std::uint64_t frames = 0;
    setSteady(true);
    for (auto _ : state) {
        engine->step();
        ++frames;
    }
    setSteady(false);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - start;
    int grounded = 0;
    const auto units = engine->scene().findComponents<game::Enemy>();
    for (const game::Enemy* e : units) grounded += e->isGrounded ? 1 : 0;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["soldiers"] = benchmark::Counter(static_cast<double>(units.size()));
    state.counters["components_made"] = benchmark::Counter(static_cast<double>(engine->scene().components().size()) -
                                                           static_cast<double>(componentsBefore));
    state.counters["log_lines"] = benchmark::Counter(static_cast<double>(engine->log().lines().size()));
    state.counters["grounded"] = benchmark::Counter(static_cast<double>(grounded));
    state.counters["time_per_soldier"] =
        benchmark::Counter(units.empty() ? 0.0 : static_cast<double>(units.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WanderingEnemies(benchmark::State& state) { runCrowd(state, 1.0); }
void BM_DenseEnemies(benchmark::State& state) { runCrowd(state, 4.0); }

#ifdef FS_BENCH_GATHER
void BM_RendererGather(benchmark::State& state) {
    StaticsRegistry::instance().resetAll();
    const int soldiers = static_cast<int>(state.range(0));
    auto engine = battlefield(soldiers, 1.0);
    // Counted from the first timed frame on (the gather before it grows its room): a frame's
    // step and its gather together; the gather's room still grows when more of the crowd wanders
    // into sight than ever before.
    std::uint64_t start = 0;
    bool counting = false;
    timeGather(state, *engine, [&] {
        if (!counting) {
            start = g_allocations.load(std::memory_order_relaxed);
            counting = true;
            setSteady(true);
        }
        engine->step();
    });
    setSteady(false);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - start;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0);
    state.counters["soldiers"] =
        benchmark::Counter(static_cast<double>(engine->scene().findComponents<game::Enemy>().size()));
}
#endif

} // namespace

BENCHMARK(BM_WanderingEnemies)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseEnemies)->Arg(10000)->Unit(benchmark::kMillisecond);
#ifdef FS_BENCH_GATHER
BENCHMARK(BM_RendererGather)->Arg(1000)->Unit(benchmark::kMicrosecond);
#endif

int main(int argc, char** argv) { return countingBenchmarkMain(argc, argv); }
