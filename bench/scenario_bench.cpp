// The scenario batch (every tests/scenarios file, as `fieldstrike scenario` runs them) in
// multiples of real time: the game time its frames stand for over the wall time they took.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "scenario/Scenario.hpp"
#include "scenario/ScenarioBatch.hpp"
#include "scenario/ScenarioRunner.hpp"

namespace bench {

using namespace platform;

// The real time a scenario's frames stand for: its frames and seconds steps, and one frame for
// each step that runs one.
double simulatedSeconds(const Scenario& s) {
    long long frames = 0;
    for (const ScenarioStep& step : s.steps) {
        if (step.frames > 0)
            frames += step.frames;
        else if (step.key == "press" || step.key == "slider" || step.key == "touch" || step.key == "click" ||
                 step.key == "tap" || step.key == "shoot")
            ++frames;
    }
    return static_cast<double>(frames) * s.frame;
}

void BM_ScenarioBatch(benchmark::State& state) {
    const std::filesystem::path defaults = std::filesystem::path(FS_DEFAULT_SCENES) / "build.json";
    std::vector<std::filesystem::path> files;
    if (std::string error = ScenarioBatch::collect(FS_SCENARIO_DIR, files); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Scenario> scenarios;
    double simulated = 0.0;
    for (const auto& file : files) {
        Scenario s;
        if (!readScenario(file, defaults, s).ok()) continue;
        simulated += simulatedSeconds(s);
        scenarios.push_back(std::move(s));
    }
    const ScenarioRunner runner(defaults);
    int failed = 0;
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Scenario& s : scenarios)
            if (!runner.run(s).passed()) ++failed;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["scenarios"] = benchmark::Counter(static_cast<double>(scenarios.size()));
    state.counters["failed"] = benchmark::Counter(static_cast<double>(failed) / runs);
    state.counters["game_s"] = benchmark::Counter(simulated);
    state.counters["x_real_time"] = benchmark::Counter(wall > 0.0 ? simulated * runs / wall : 0.0);
}
BENCHMARK(BM_ScenarioBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace bench

BENCHMARK_MAIN();
