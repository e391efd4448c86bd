// Engine::step over a scene of 1000 ticking components, in the shapes a level takes: plain ticks,
// delayed calls falling due, step routines waiting for frames and seconds, a few retained and
// immediate-GUI widgets under a finger, panels switched on and off, and bodies resting on a floor
// beside a walker crossing a trigger zone. Then each bundled scene of the game as it stands, idle.
//
// Besides the time, every run reports allocs_per_frame: the heap allocations a steady frame makes,
// counted by this program's own operator new. A steady frame should make none.

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <execinfo.h>

#include "CountingAllocator.hpp"
#include "platform/Platform.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIRect.hpp"

// ---- The scene's components ----------------------------------------------------------------

namespace bench {

using namespace platform;

// Turns and bobs its object every frame: the common shape of a component's tick.
class Spinner : public LogicComponent {
    FS_COMPONENT(Spinner)
  public:
    float speed = 90.0f;
    void onTick() override {
        const float dt = clock().deltaTime();
        object().rotate({0.0f, speed * dt, 0.0f});
        object().translate(object().forward() * dt);
    }
};
FS_ENGINE_COMPONENT(Spinner)

// Re-schedules itself by name every `period` seconds, as a blinking light or a spawn timer does.
class Pulser : public LogicComponent {
    FS_COMPONENT(Pulser)
  public:
    float period = 0.25f;
    int pulses = 0;
    void onBegin() override { invoke("Pulse", period); }
    void Pulse() {
        ++pulses;
        invoke("Pulse", period);
    }
};
FS_ENGINE_COMPONENT(Pulser, op<&Pulser::Pulse>("Pulse"))

// Runs one routine for its whole life: a frame wait, some work, then a seconds wait.
class Patroller : public LogicComponent {
    FS_COMPONENT(Patroller)
  public:
    float pause = 0.1f;
    int legs = 0;
    void onBegin() override { startRoutine(patrol()); }

  private:
    StepRoutine patrol() {
        for (;;) {
            co_await nextFrame();
            ++legs;
            object().translate({0.0f, 0.0f, 0.5f});
            co_await waitSeconds(pause);
        }
    }
};
FS_ENGINE_COMPONENT(Patroller)

// An immediate-GUI panel: a few labels and a button, every pass.
class HudPanel : public LogicComponent {
    FS_COMPONENT(HudPanel)
  public:
    int clicks = 0;
    void onDrawGui() override {
        Gui& gui = engine().gui();
        gui.box({10, 10, 200, 120}, "Status");
        gui.label({20, 30, 180, 20}, "Health");
        gui.label({20, 50, 180, 20}, "Ammo");
        if (gui.button({20, 80, 180, 30}, "Pause")) ++clicks;
    }
};
FS_ENGINE_COMPONENT(HudPanel)

// Shows its panel one frame and hides it the next, as a blinking warning does.
class Blinker : public LogicComponent {
    FS_COMPONENT(Blinker)
  public:
    SceneObject* panel = nullptr;
    void onTick() override { panel->setActive(!panel->activeSelf()); }
};
FS_ENGINE_COMPONENT(Blinker)

// Walks a circle through the trigger zone with its character controller.
class Walker : public LogicComponent {
    FS_COMPONENT(Walker)
  public:
    float angle = 0.0f;
    void onTick() override {
        angle += 2.0f * clock().deltaTime();
        object().getComponent<CharacterController>()->move(glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) *
                                                           (8.0f * clock().deltaTime()));
    }
};
FS_ENGINE_COMPONENT(Walker)

// What the retained buttons call.
class ClickSink : public LogicComponent {
    FS_COMPONENT(ClickSink)
  public:
    int clicks = 0;
    void Clicked() { ++clicks; }
};
FS_ENGINE_COMPONENT(ClickSink, op<&ClickSink::Clicked>("Clicked"))

// ---- Scene building ------------------------------------------------------------------------

constexpr int kComponents = 1000;
constexpr int kWarmUpFrames = 240; // long enough for every pulse and patrol to have run a few times

struct Shape {
    bool pulses = false;
    bool patrols = false;
    bool widgets = false;
    bool blinks = false;
    bool bodies = false;
};

SceneObject* addObject(Scene& scene, SceneObject* parent, const std::string& name) {
    auto made = std::make_shared<SceneObject>(name);
    return parent ? parent->addChild(std::move(made)) : scene.addRoot(std::move(made));
}

template <class T> T* add(SceneObject* on) { return static_cast<T*>(on->addComponent(std::make_shared<T>())); }

// 1000 components on 1000 objects, grouped ten to a parent so transforms walk a hierarchy.
void addWorkers(Scene& scene, const Shape& shape) {
    SceneObject* group = nullptr;
    for (int i = 0; i < kComponents; ++i) {
        if (i % 10 == 0) group = addObject(scene, nullptr, "Group" + std::to_string(i / 10));
        SceneObject* o = addObject(scene, group, "Worker" + std::to_string(i));
        if (shape.pulses && i % 2 == 0)
            add<Pulser>(o)->period = 0.05f + 0.01f * static_cast<float>(i % 30);
        else if (shape.patrols && i % 2 == 1)
            add<Patroller>(o)->pause = 0.02f * static_cast<float>(i % 10);
        else
            add<Spinner>(o)->speed = static_cast<float>(i % 360);
    }
}

// Twenty panels of four spinning parts, each switched on and off every frame.
void addBlinkers(Scene& scene) {
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = addObject(scene, nullptr, "Blinker" + std::to_string(i));
        SceneObject* panel = addObject(scene, o, "Panel");
        add<Spinner>(panel);
        for (int j = 0; j < 3; ++j) add<Spinner>(addObject(scene, panel, "Part" + std::to_string(j)));
        add<Blinker>(o)->panel = panel;
    }
}

// A floor, thirty balls resting on it, a trigger zone and a walker going in and out of it.
void addBodies(Scene& scene) {
    SceneObject* floor = addObject(scene, nullptr, "Floor");
    add<BoxCollider>(floor)->size = {100.0f, 1.0f, 100.0f};
    floor->setLocalPosition({0.0f, -0.5f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        SceneObject* ball = addObject(scene, nullptr, "Ball" + std::to_string(i));
        ball->setLocalPosition({static_cast<float>(i % 6) * 2.0f, 1.0f + static_cast<float>(i / 6), 10.0f});
        add<SphereCollider>(ball);
        add<Rigidbody>(ball);
    }
    SceneObject* zone = addObject(scene, nullptr, "Zone");
    add<BoxCollider>(zone)->isTrigger = true;
    zone->setLocalPosition({0.0f, 1.0f, 8.0f});
    SceneObject* walker = addObject(scene, nullptr, "Walker");
    walker->setLocalPosition({0.0f, 1.0f, 0.0f});
    add<CharacterController>(walker);
    add<Walker>(walker);
}

void addWidgets(Scene& scene) {
    SceneObject* canvas = addObject(scene, nullptr, "Canvas");
    auto* sink = add<ClickSink>(canvas);
    for (int i = 0; i < 8; ++i) {
        SceneObject* b = addObject(scene, canvas, "Button" + std::to_string(i));
        auto* rect = add<UIRect>(b);
        rect->position = {-400.0f + 110.0f * static_cast<float>(i), -300.0f};
        auto* button = add<UIButton>(b);
        button->onClick.push_back(Binding{refTo<LogicComponent>(sink),
                                          ClickSink::staticType().findOperation("Clicked"),
                                          {},
                                          "Canvas/ClickSink.Clicked"});
    }
    for (int i = 0; i < 3; ++i) add<HudPanel>(addObject(scene, canvas, "Hud" + std::to_string(i)));
}

// A finger on the first button: down, held, up, again, so presses and GUI clicks run too.
class Finger {
  public:
    void stage(Engine& engine) {
        const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended};
        touches_.assign(1, Touch{1, {240.0f, 60.0f}, {0.0f, 0.0f}, phases[frame_ % 3]});
        engine.input().stageTouches(touches_);
        if (frame_ % 3 == 2) engine.gui().queueClick({30.0f, 720.0f - 95.0f});
        ++frame_;
    }

  private:
    std::vector<Touch> touches_ = std::vector<Touch>(1);
    std::uint64_t frame_ = 0;
};

// ---- Benchmarks ----------------------------------------------------------------------------

// Steps warm-up frames, then times single frames and counts what they allocate.
void measure(benchmark::State& state, Engine& engine, const std::function<void()>& before) {
    auto frame = [&] {
        if (before) before();
        engine.step();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    const std::uint64_t start = g_allocations.load(std::memory_order_relaxed);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        g_steady = true;
        frame();
        g_steady = false;
        ++frames;
    }
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - start;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["components"] = benchmark::Counter(static_cast<double>(engine.scene().components().size()));
    state.counters["delayed_calls"] = benchmark::Counter(static_cast<double>(engine.scene().delayedCalls().size()));
    state.counters["routines"] = benchmark::Counter(static_cast<double>(engine.scene().routineCount()));
    state.counters["log_lines"] = benchmark::Counter(static_cast<double>(engine.log().lines().size()));
}

void runFrames(benchmark::State& state, const Shape& shape) {
    StaticsRegistry::instance().resetAll();
    Engine engine;
    auto scene = std::make_unique<Scene>(engine, "Bench", -1);
    addWorkers(*scene, shape);
    if (shape.widgets) addWidgets(*scene);
    if (shape.blinks) addBlinkers(*scene);
    if (shape.bodies) addBodies(*scene);
    engine.input().setScreen({1280.0f, 720.0f});
    engine.setScene(std::move(scene));

    Finger finger;
    measure(state, engine, shape.widgets ? std::function<void()>([&] { finger.stage(engine); }) : nullptr);
}

void BM_Ticks(benchmark::State& state) { runFrames(state, {}); }
void BM_TicksAndDelayedCalls(benchmark::State& state) { runFrames(state, {.pulses = true}); }
void BM_TicksAndRoutines(benchmark::State& state) { runFrames(state, {.patrols = true}); }
void BM_TicksAndWidgets(benchmark::State& state) { runFrames(state, {.widgets = true}); }
void BM_TicksAndBlinkingPanels(benchmark::State& state) { runFrames(state, {.blinks = true}); }
void BM_TicksAndBodies(benchmark::State& state) { runFrames(state, {.bodies = true}); }
void BM_Everything(benchmark::State& state) {
    runFrames(state, {.pulses = true, .patrols = true, .widgets = true, .blinks = true, .bodies = true});
}

BENCHMARK(BM_Ticks);
BENCHMARK(BM_TicksAndDelayedCalls);
BENCHMARK(BM_TicksAndRoutines);
BENCHMARK(BM_TicksAndWidgets);
BENCHMARK(BM_TicksAndBlinkingPanels);
BENCHMARK(BM_TicksAndBodies);
BENCHMARK(BM_Everything);

// A bundled scene loaded straight from the build list and left idle: no touches, no clicks.
void runBundledScene(benchmark::State& state, const BuildList& list, int index) {
    StaticsRegistry::instance().resetAll();
    Engine engine;
    engine.scenes().setBuildList(list);
    if (std::string error = engine.loadSceneNow(index); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measure(state, engine, nullptr);
}

// Loading a bundled scene, every object built and every moment up to the first frame run: what a
// player waits for between screens the second time (the engine keeps a file it has parsed).
void runBundledLoad(benchmark::State& state, const BuildList& list, int index) {
    StaticsRegistry::instance().resetAll();
    Engine engine;
    engine.scenes().setBuildList(list);
    for (auto _ : state) {
        if (std::string error = engine.loadSceneNow(index); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.step();
    }
}

void registerBundledScenes() {
    static BuildList list;
    const std::filesystem::path file = std::filesystem::path(FS_DEFAULT_SCENES) / "build.json";
    if (std::string error = readBuildList(file, list); !error.empty()) {
        std::fprintf(stderr, "frame_bench: no bundled scenes: %s\n", error.c_str());
        return;
    }
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i)
        benchmark::RegisterBenchmark(("BM_BundledScene/" + list.scenes[static_cast<std::size_t>(i)].name).c_str(),
                                     [i](benchmark::State& state) { runBundledScene(state, list, i); });
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i)
        benchmark::RegisterBenchmark(("BM_BundledLoad/" + list.scenes[static_cast<std::size_t>(i)].name).c_str(),
                                     [i](benchmark::State& state) { runBundledLoad(state, list, i); })
            ->Unit(benchmark::kMillisecond);
}

} // namespace bench

int main(int argc, char** argv) { return countingBenchmarkMain(argc, argv, bench::registerBundledScenes); }
