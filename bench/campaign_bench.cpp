// The whole ten-level campaign of mission group 1 as `fieldstrike play` runs it: the bot from the
// main menu through every level, on a fresh in-memory save, with a fixed seed, at the default
// skill, the view worked out every frame. Reports the
// simulated time (the run's unscaled clock, what a player would have spent) against the wall
// time it took, as x_real_time, with the game clock's share and the levels won beside it.

#include <chrono>

#include <benchmark/benchmark.h>

#include "bot/Bot.hpp"
#include "botrun/Campaign.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"

namespace {

void BM_Campaign(benchmark::State& state) {
    platform::BuildList list;
    if (std::string e = platform::readBuildList(std::string(FS_DEFAULT_SCENES) + "/build.json", list); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    const int group = static_cast<int>(state.range(0));
    double simulated = 0.0, gameTime = 0.0, wall = 0.0;
    int won = 0, played = 0;
    for (auto _ : state) {
        platform::Engine engine;
        engine.random().seed(7);
        engine.scenes().setBuildList(list);
        bot::BotPlan plan;
        plan.group = group;
        bot::Bot player(plan, bot::Skill::of(bot::SkillLevel::Expert), 7);
        botrun::Campaign campaign(engine, player, nullptr);
        const auto start = std::chrono::steady_clock::now();
        if (std::string e = campaign.run(nullptr); !e.empty()) {
            state.SkipWithError(e.c_str());
            return;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine.clock().unscaledTime();
        gameTime += engine.clock().time();
        for (const auto& r : player.results()) won += r.won ? 1 : 0;
        played += static_cast<int>(player.results().size());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["simulated_s"] = simulated / runs;
    state.counters["game_clock_s"] = gameTime / runs;
    state.counters["x_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["levels_won"] = won / runs;
    state.counters["levels_played"] = played / runs;
}

} // namespace

BENCHMARK(BM_Campaign)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
