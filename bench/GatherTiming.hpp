#pragma once
// Times the window's scene renderer gathering what to draw (its walk of the scene for the shapes
// and models to draw, and the instances it fills: the CPU's share of a frame before OpenGL) over
// steady frames of an engine's scene, seen by its main camera on a 1280 x 720 screen. The gather
// needs no GL context. `beforeEach`, when given, runs untimed before every gather (stepping the
// engine, for a crowd that moves between frames).

#include <cstddef>
#include <type_traits>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "platform/Engine.hpp"
#include "window/SceneRenderer.hpp"

template <class BeforeEach = std::nullptr_t>
void timeGather(benchmark::State& state, platform::Engine& engine, BeforeEach beforeEach = nullptr) {
    constexpr glm::ivec2 kScreen{1280, 720};
    window::SceneRenderer renderer(window::GlslDialect::Desktop330);
    renderer.gather(engine.scene(), kScreen, kScreen); // its room, grown once
    for (auto _ : state) {
        if constexpr (!std::is_null_pointer_v<BeforeEach>) {
            state.PauseTiming();
            beforeEach();
            state.ResumeTiming();
        }
        renderer.gather(engine.scene(), kScreen, kScreen);
    }
}
