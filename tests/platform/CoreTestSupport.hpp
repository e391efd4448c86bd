#pragma once
// A small fixture for the engine-core tests: an Engine with a scene built by hand, and a Recorder
// component that writes every moment it meets into one shared journal ("A.created", "B.tick").

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"

namespace coretest {

// Every Recorder line of the current test, in the order the moments came.
std::vector<std::string>& journal();

class Recorder : public platform::LogicComponent {
    FS_COMPONENT(Recorder)
  public:
    std::string label;
    bool logTicks = true; // ticks and late ticks are noisy; a test may switch them off
    // What a test wants to happen at a moment, run after the moment is journalled.
    std::function<void(Recorder&)> atCreated, atActivated, atBegin, atTick, atLateTick;

    void describe(platform::FieldVisitor& v) override { v.scene("label", label); }

    void onCreated() override;
    void onActivated() override;
    void onBegin() override;
    void onTick() override;
    void onLateTick() override;
    void onShutdown() override;

    // Operations for delayed calls: each journals its own name.
    void Ping();
    void Pong();
    // Schedules Ping with no delay from inside a delayed call.
    void Chain();

    void note(const std::string& what) { journal().push_back(label + "." + what); }
};

// Journals "<label>.<what>" after `seconds` of game time.
platform::StepRoutine noteAfter(Recorder* self, float seconds, std::string what);
// Journals "<label>.<what>" once a frame, from the frame after it starts, `frames` times.
platform::StepRoutine noteEachFrame(Recorder* self, int frames, std::string what);

class CoreTest : public ::testing::Test {
  protected:
    CoreTest();
    ~CoreTest() override;

    // A new object of the scene being built (or, once live, a new root or child at once).
    platform::SceneObject* object(const std::string& name, platform::SceneObject* parent = nullptr, bool active = true);
    Recorder* recorder(platform::SceneObject* on, const std::string& label, bool enabled = true);
    // Makes the hand-built scene the engine's current one; its moments start here.
    void goLive();
    void step(int frames = 1, double realStep = platform::Engine::kDefaultStep);
    // The journal so far, emptied.
    std::vector<std::string> take();
    // Journal lines that end in `.suffix`.
    std::vector<std::string> takeOnly(const std::string& suffix);
    std::size_t logCount() { return engine.log().lines().size(); }

    platform::Engine engine;
    platform::Scene* scene = nullptr;

  private:
    std::unique_ptr<platform::Scene> building_;
};

} // namespace coretest
