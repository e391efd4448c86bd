// `fieldstrike playtest` at scale: 1,000 attempts of mission group 1 (seeds 1 to 100, levels 1
// to 10) at one skill, with 1, 2, 4, 8 ... workers up to every core, each attempt in a worker
// process of the real binary as the command runs them. Reports the attempts a second and,
// against the single worker's run (the first one), the speed-up and the speed-up per worker,
// with the machine's load average beside them: other work on the machine takes cores from the
// workers, and the speed-up cannot pass the cores that were free.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "fieldstrike/PlaytestBatch.hpp"

namespace {

constexpr int kSeeds = 100, kLevels = 10, kAttempts = kSeeds * kLevels;
double singleWorkerRate = 0.0; // attempts a second with one worker

double loadAverage() {
    double load = 0.0;
    return getloadavg(&load, 1) == 1 ? load : -1.0;
}

void BM_Playtest(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    WorkerCommand worker;
    worker.program = FS_BINARY;
    PlaytestBatch batch(worker, jobs);
    const auto attempt = [](std::uint64_t i) {
        AttemptSetup s;
        s.scenes = FS_DEFAULT_SCENES;
        s.seed = static_cast<std::uint32_t>(1 + i / kLevels);
        s.level = static_cast<int>(i % kLevels) + 1;
        s.skill = "average";
        return s;
    };
    double rate = 0.0;
    int won = 0, failed = 0;
    for (auto _ : state) {
        won = failed = 0;
        const auto start = std::chrono::steady_clock::now();
        const std::string e = batch.run(
            kAttempts, attempt,
            [&](const PlaytestRecord& r) {
                won += r.won ? 1 : 0;
                failed += r.reason == "crashed" || r.reason == "timed out" ? 1 : 0;
            },
            nullptr, false);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!e.empty()) {
            state.SkipWithError(e.c_str());
            return;
        }
        state.SetIterationTime(wall);
        rate = kAttempts / wall;
    }
    if (jobs == 1) singleWorkerRate = rate;
    state.counters["attempts_per_s"] = rate;
    if (singleWorkerRate > 0.0) {
        state.counters["speedup"] = rate / singleWorkerRate;
        state.counters["per_worker"] = rate / singleWorkerRate / jobs;
    }
    state.counters["won"] = won;
    state.counters["crashed_or_timed_out"] = failed;
    state.counters["load"] = loadAverage();
}

} // namespace

int main(int argc, char** argv) {
    const int cores = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    auto* b = benchmark::RegisterBenchmark("BM_Playtest", BM_Playtest);
    for (int n = 1; n < cores; n *= 2) b->Arg(n);
    b->Arg(cores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
