// Dispatch cost: Engine::step over 1,000 and 10,000 components that each move their object a
// little (moving) or have an empty onTick (idle), next to a bare loop of virtual onTick calls
// over the same components. The ratio is what the engine's frame costs on top of the game's own
// work; it closes the run as a table. The peer benchmark (bench/peer_godot.sh) runs the same
// workloads in another engine.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "platform/Platform.hpp"

namespace bench {

using namespace platform;

// Turns and moves its object every frame, as the peer's mover script does.
class Mover : public LogicComponent {
    FS_COMPONENT(Mover)
  public:
    float speed = 90.0f;
    void onTick() override {
        const float dt = clock().deltaTime();
        object().rotate({0.0f, speed * dt, 0.0f});
        object().translate(object().forward() * dt);
    }
};
FS_ENGINE_COMPONENT(Mover)

// Takes part in every frame and does nothing there.
class Idler : public LogicComponent {
    FS_COMPONENT(Idler)
  public:
    void onTick() override {}
};
FS_ENGINE_COMPONENT(Idler)

constexpr int kWarmUpFrames = 120;

// `count` components on as many objects, ten to a parent, live and begun.
template <class C> std::unique_ptr<Engine> makeEngine(int count) {
    auto engine = std::make_unique<Engine>();
    auto scene = std::make_unique<Scene>(*engine, "Dispatch", -1);
    SceneObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) group = scene->addRoot(std::make_shared<SceneObject>("Group"));
        SceneObject* o = group->addChild(std::make_shared<SceneObject>("Worker"));
        auto c = std::make_shared<C>();
        if constexpr (std::is_same_v<C, Mover>) c->speed = static_cast<float>(i % 360);
        o->addComponent(std::move(c));
    }
    engine->setScene(std::move(scene));
    for (int i = 0; i < kWarmUpFrames; ++i) engine->step();
    return engine;
}

template <class C> void engineFrames(benchmark::State& state, int count) {
    auto engine = makeEngine<C>(count);
    const AllocationWindow window;
    for (auto _ : state) engine->step();
    state.counters["allocs_per_frame"] = window.perIteration(state);
}

template <class C> void bareLoop(benchmark::State& state, int count) {
    auto engine = makeEngine<C>(count);
    const std::vector<LogicComponent*> components = engine->scene().components();
    for (auto _ : state) {
        for (LogicComponent* c : components) c->onTick();
        benchmark::ClobberMemory();
    }
}

// Prints the usual table, then each engine frame over its bare loop: the medians of the
// repetitions, so one run disturbed by the rest of the machine does not make the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-16s %12s %12s %8s\n", "workload", "engine ns", "bare ns", "ratio");
        for (const char* kind : {"moving", "idle"})
            for (int count : {1000, 10000}) {
                const std::string tail = std::string(kind) + "/" + std::to_string(count);
                auto e = times_.find("BM_EngineStep/" + tail);
                auto b = times_.find("BM_BareLoop/" + tail);
                if (e == times_.end() || b == times_.end()) continue;
                std::printf("%-16s %12.0f %12.0f %7.2fx\n", tail.c_str(), e->second, b->second, e->second / b->second);
            }
        std::fflush(stdout);
    }

  private:
    std::map<std::string, double> times_;
};

constexpr int kRepetitions = 5;

void registerAll() {
    auto add = [](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    };
    for (int count : {1000, 10000}) {
        const std::string n = std::to_string(count);
        add("BM_EngineStep/moving/" + n, [count](benchmark::State& s) { engineFrames<Mover>(s, count); });
        add("BM_BareLoop/moving/" + n, [count](benchmark::State& s) { bareLoop<Mover>(s, count); });
        add("BM_EngineStep/idle/" + n, [count](benchmark::State& s) { engineFrames<Idler>(s, count); });
        add("BM_BareLoop/idle/" + n, [count](benchmark::State& s) { bareLoop<Idler>(s, count); });
    }
}

} // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::registerAll();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
