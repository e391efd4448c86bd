// The mixer's cost: a frame of the menu (its music) and a frame of many sounds at once (a busy
// fight: every voice of the pool playing gunshots spread around the listener), timed as whole
// frames (the mix is at their end: 800 stereo samples a frame) and their allocations counted
// (allocs_per_frame; the plays themselves, and their record, are made outside the count).

#include <memory>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace {

using namespace platform;

void count(benchmark::State& state, Engine& engine, AudioMixer& mixer, const std::function<void()>& each) {
    for (int i = 0; i < 120; ++i) {
        if (each) each();
        engine.step();
    }
    std::uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        if (each) each();
        const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
        g_steady = true;
        engine.step();
        g_steady = false;
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["voices"] = benchmark::Counter(static_cast<double>(mixer.voices()));
}

void BM_MixMenuMusic(benchmark::State& state) {
    StaticsRegistry::instance().resetAll();
    Engine engine;
    BuildList list;
    readBuildList(std::string(FS_DEFAULT_SCENES) + "/build.json", list);
    engine.scenes().setBuildList(list);
    auto& mixer = engine.service<AudioMixer>();
    mixer.enable();
    engine.loadSceneNow(0);
    count(state, engine, mixer, nullptr);
}
BENCHMARK(BM_MixMenuMusic);

void BM_MixAFullPool(benchmark::State& state) {
    Engine engine;
    auto scene = std::make_unique<Scene>(engine, "Bench", -1);
    auto* shot = static_cast<AudioClip*>(scene->addAsset(AssetKind::Clip, "gunfire"));
    auto camera = std::make_shared<SceneObject>("Camera");
    camera->setTag("MainCamera");
    scene->addRoot(camera);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 16; ++i) {
        auto o = std::make_shared<SceneObject>("Gun" + std::to_string(i));
        o->setLocalPosition({static_cast<float>(i * 7 - 50), 0.0f, 20.0f});
        sources.push_back(o->addComponent<AudioSource>());
        sources.back()->pitch = 0.8f + 0.03f * static_cast<float>(i);
        scene->addRoot(o);
    }
    engine.setScene(std::move(scene));
    auto& mixer = engine.service<AudioMixer>();
    mixer.enable();
    std::size_t next = 0;
    count(state, engine, mixer, [&] { sources[next++ % sources.size()]->playOneShot(shot); });
}
BENCHMARK(BM_MixAFullPool);

} // namespace

int main(int argc, char** argv) { return countingBenchmarkMain(argc, argv); }
