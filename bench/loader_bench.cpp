// Loading outside data at sizes up to the format caps: a scene of N objects (named, and nameless
// ones that are all errors), a build list of N scenes and a save of N keys. Time per item should
// stay flat as N grows; a loader that grows four-fold per doubling is quadratic somewhere.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/data/SettingsStore.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("fs-loader-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

std::string sceneText(long n, bool named) {
    std::string text = R"({"objects": [)";
    for (long i = 0; i < n; ++i) {
        if (i) text += ',';
        text += named ? R"({"name": "o)" + std::to_string(i) + R"(", "tag": "Enemy"})" : "{}";
    }
    return text + "]}";
}

void sceneLoad(benchmark::State& state, bool named) {
    const std::string text = sceneText(state.range(0), named);
    platform::Engine engine;
    // A named scene that does not load (past the file cap, say) would time the refusal instead.
    if (std::vector<std::string> errors;
        named && !platform::SceneFile::loadText(engine, text, "bench.json", "", 0, errors)) {
        state.SkipWithError(errors.empty() ? "the scene did not load" : errors.front().c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::loadText(engine, text, "bench.json", "", 0, errors);
        benchmark::DoNotOptimize(scene);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SceneOfNamedObjects(benchmark::State& state) { sceneLoad(state, true); }
void BM_SceneOfNamelessObjects(benchmark::State& state) { sceneLoad(state, false); }

void BM_BuildList(benchmark::State& state) {
    const fs::path file = scratch("build.json");
    {
        std::ofstream out(file);
        out << R"({"scenes": [)";
        for (long i = 0; i < state.range(0); ++i)
            out << (i ? "," : "") << R"({"name": "S)" << i << R"(", "file": "s.json"})";
        out << "]}";
    }
    for (auto _ : state) {
        platform::BuildList list;
        benchmark::DoNotOptimize(platform::readBuildList(file, list));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveFile(benchmark::State& state) {
    const fs::path file = scratch("settings.json");
    {
        platform::SettingsStore store(file);
        store.load();
        for (long i = 0; i < state.range(0); ++i) store.setInt("key" + std::to_string(i), static_cast<int>(i));
        if (std::string e = store.flush(); !e.empty()) state.SkipWithError(e.c_str());
    }
    for (auto _ : state) {
        platform::SettingsStore store(file);
        benchmark::DoNotOptimize(store.load());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// 56 Ki named objects is about as many as the 2 MiB scene file cap lets in (35 bytes each).
BENCHMARK(BM_SceneOfNamedObjects)
    ->Arg(1 << 10)
    ->Arg(1 << 12)
    ->Arg(1 << 14)
    ->Arg(56 << 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOfNamelessObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildList)->RangeMultiplier(4)->Range(1 << 8, 1 << 12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->RangeMultiplier(4)->Range(1 << 8, 1 << 12)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(scratch("").parent_path(), ec);
    return 0;
}
