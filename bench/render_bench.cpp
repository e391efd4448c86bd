// What drawing a frame of the window costs: a level of 1,000 soldiers (the soldier model, with
// their head and body colliders, half of them running) on open ground, seen by the player's
// camera, drawn by the window's scene renderer into a 1280x720 offscreen framebuffer and waited
// for (glFinish), against the same ground with no one on it; the renderer's gather of what to
// draw alone (BM_Gather, in a steady frame); and each bundled scene as it loads (the heaviest
// level is GamePlay's). On Mesa's software renderer the whole of the time is the CPU's. Needs a
// display for its OpenGL context (Xvfb will do); without one it says so and skips.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "GatherTiming.hpp"
#include "platform/Platform.hpp"
#include "platform/SceneManager.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "window/Gl.hpp"
#include "window/SceneRenderer.hpp"

namespace {

using nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;

json soldier(int i) {
    // Rows of soldiers from 15 m out, spread across the view.
    const int perRow = 40;
    const float x = static_cast<float>(i % perRow - perRow / 2) * 4.0f;
    const float z = 15.0f + static_cast<float>(i / perRow) * 6.0f;
    return {{"name", "Soldier" + std::to_string(i)},
            {"tag", "Enemy"},
            {"position", {x, 0, z}},
            {"components",
             {{{"type", "Renderer"},
               {"fields", {{"model", "soldier"}, {"shape", "capsule"}, {"color", {0.55, 0.12, 0.1, 1}}}}},
              {{"type", "CharacterController"}, {"fields", {{"center", {0, 1, 0}}, {"radius", 0.4}, {"height", 2}}}},
              {{"type", "Animation"},
               {"fields", {{"clips", {i % 2 ? "Run" : "Idle"}}, {"loop", true}, {"clipLength", 0.8}}}}}},
            {"children",
             {{{"name", "Body"},
               {"position", {0, 1, 0}},
               {"components", {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.35}, {"height", 1.4}}}}}}},
              {{"name", "Head"},
               {"position", {0, 1.85, 0}},
               {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.2}}}}}}}}}};
}

// Goes through a real scene file, so the level is built by the loader. The process id and the
// soldier count in the file name keep concurrent runs and the two sizes apart.
std::unique_ptr<platform::Engine> level(int soldiers) {
    json objects = json::array();
    objects.push_back(
        {{"name", "Ground"}, {"components", {{{"type", "Terrain"}, {"fields", {{"size", {6000, 6000}}}}}}}});
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 6, 0}},
                       {"rotation", {10, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"fieldOfView", 60}}}}}}});
    for (int i = 0; i < soldiers; ++i) objects.push_back(soldier(i));
    const json scene = {{"scene", "Battlefield"}, {"objects", objects}};
    const auto file = std::filesystem::temp_directory_path() /
                      ("fieldstrike-render-" + std::to_string(::getpid()) + "-" + std::to_string(soldiers) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // load below reads it.
    std::ofstream(file) << scene.dump();
    auto engine = std::make_unique<platform::Engine>();
    std::vector<std::string> errors;
    auto loaded = platform::SceneFile::load(*engine, file, "Battlefield", 0, errors);
    // Removed before the result is checked, so a failed load leaves no file behind either.
    std::filesystem::remove(file);
    if (!loaded) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::abort();
    }
    engine->setScene(std::move(loaded));
    // The one step the engine takes: the timed loop only draws, so each iteration sees the same
    // scene state.
    engine->step();
    return engine;
}

// Compiles the renderer's shaders and makes its meshes; a benchmark without them is skipped.
bool ready(window::SceneRenderer& renderer, benchmark::State& state) {
    const std::string e = renderer.init();
    if (!e.empty()) state.SkipWithError(e.c_str());
    return e.empty();
}

void BM_RenderLevel(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    auto engine = level(soldiers);
    window::SceneRenderer renderer(window::GlslDialect::Desktop330);
    if (!ready(renderer, state)) return;
    double collectMs = 0.0;
    for (auto _ : state) {
        renderer.draw(engine->scene(), {kWidth, kHeight}, {kWidth, kHeight});
        glFinish();
        collectMs += renderer.lastCollectMs();
    }
    // Of the time, the walk of the scene for its shapes (the rest is OpenGL's).
    state.counters["collect_ms"] = collectMs / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["soldiers"] = soldiers;
    state.counters["shapes"] = renderer.lastInstances();
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The gather alone (the walk of the scene for what to draw, and the instances it fills) over
// steady frames of the same level: what the renderer does on the CPU before OpenGL.
void BM_Gather(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    auto engine = level(soldiers);
    timeGather(state, *engine);
    state.counters["soldiers"] = soldiers;
}

// A bundled scene as it loads, after a second of play, drawn frame after frame.
void BM_RenderBundledScene(benchmark::State& state, const platform::BuildList& list, int index) {
    platform::StaticsRegistry::instance().resetAll();
    platform::Engine engine;
    engine.scenes().setBuildList(list);
    if (std::string error = engine.loadSceneNow(index); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) engine.step(1.0 / 60.0);
    window::SceneRenderer renderer(window::GlslDialect::Desktop330);
    if (!ready(renderer, state)) return;
    double collectMs = 0.0;
    for (auto _ : state) {
        renderer.draw(engine.scene(), {kWidth, kHeight}, {kWidth, kHeight});
        glFinish();
        collectMs += renderer.lastCollectMs();
    }
    state.counters["collect_ms"] = collectMs / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["shapes"] = renderer.lastInstances();
    state.counters["draw_calls"] = renderer.lastDrawCalls();
}

void registerBundledScenes() {
    static platform::BuildList list;
    const std::filesystem::path file = std::filesystem::path(FS_DEFAULT_SCENES) / "build.json";
    if (std::string error = platform::readBuildList(file, list); !error.empty()) {
        std::fprintf(stderr, "render_bench: no bundled scenes: %s\n", error.c_str());
        return;
    }
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i)
        benchmark::RegisterBenchmark(("BM_RenderBundledScene/" + list.scenes[static_cast<std::size_t>(i)].name).c_str(),
                                     [i](benchmark::State& state) { BM_RenderBundledScene(state, list, i); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

BENCHMARK(BM_RenderLevel)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gather)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("render_bench: skipped: no display for an OpenGL context (%s); run it under Xvfb\n",
                    SDL_GetError());
        return 0;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* win = SDL_CreateWindow("render_bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!context) {
        std::printf("render_bench: skipped: no OpenGL 3.3 context (%s)\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }
    // A framebuffer of the window's size, whatever the hidden window has.
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    std::printf("render_bench: OpenGL %s on %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    registerBundledScenes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
