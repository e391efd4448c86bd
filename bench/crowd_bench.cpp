// Scenes at their size limits: the first frame of many colliders, all on one object or each on
// its own (the physics' first look at a scene must stay linear either way), and a frame of a scene
// that a self-spawning template has filled to the object cap (the spawners' counts by tag must
// stay constant time, or a crowd of spawners is quadratic).

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/Platform.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

using namespace platform;

// One frame of a scene of `n` sphere colliders beside a falling body, timed from a fresh scene.
void firstFrame(benchmark::State& state, bool oneObject) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto scene = std::make_unique<Scene>(*engine, "Bench", -1);
        auto body = std::make_shared<SceneObject>("Body");
        body->addComponent<Rigidbody>();
        body->addComponent<SphereCollider>();
        scene->addRoot(body);
        auto holder = std::make_shared<SceneObject>("Holder");
        for (int i = 0; i < n; ++i) {
            SceneObject* on = holder.get();
            if (!oneObject) on = holder->addChild(std::make_shared<SceneObject>("C"));
            on->addComponent<SphereCollider>()->center = glm::vec3(static_cast<float>(i % 100), 0.0f, 0.0f);
        }
        holder->setLocalPosition({0.0f, 0.0f, 50.0f});
        scene->addRoot(holder);
        engine->setScene(std::move(scene));
        state.ResumeTiming();
        engine->step();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_FirstFrameCollidersOnOneObject(benchmark::State& state) { firstFrame(state, true); }
void BM_FirstFrameCollidersOnTheirOwnObjects(benchmark::State& state) { firstFrame(state, false); }
BENCHMARK(BM_FirstFrameCollidersOnOneObject)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameCollidersOnTheirOwnObjects)->Arg(20000)->Unit(benchmark::kMillisecond);

// The scenario fixture whose template spawns itself, filled to the cap, then a frame of it.
void BM_FrameOfAFullSelfSpawningScene(benchmark::State& state) {
    StaticsRegistry::instance().resetAll();
    BuildList list;
    const auto file = std::filesystem::path(FS_SCENARIO_DIR) / "../data/scenes/spawning/build.json";
    if (std::string error = readBuildList(file, list); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    engine.scenes().setBuildList(list);
    if (std::string error = engine.loadSceneNow(0); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 20; ++i) engine.step();
    for (auto _ : state) engine.step();
    state.counters["objects"] = benchmark::Counter(static_cast<double>(engine.scene().objectCount()));
}
BENCHMARK(BM_FrameOfAFullSelfSpawningScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
