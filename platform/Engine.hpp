#pragma once
// The engine: owns the current scene and the services, and runs frames.
//
// One frame, Engine::step(realStep):
//   1 clock        deltas from the real step and the time scale in force now
//   2 input        staged input becomes current; edges against the previous frame
//   3 start phase  onBegin of components made ready since the last start phase, creation order
//   4 UI events    button presses and slider changes, to their bindings
//   5 physics      contacts (only while the time scale is above 0)
//   6 tick         onTick, creation order
//   7 timers       due delayed calls, then routines whose wait is over
//   8 late tick    onLateTick
//   9 GUI          immediate-GUI passes
//  10 end          due destructions, a pending scene load, quit, the settings store flush
// Objects made during a pass wait for the next frame; destruction waits for the frame's end.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/SceneManager.hpp"
#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/SceneFileCache.hpp"
#include "platform/data/SettingsStore.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/EngineService.hpp"
#include "platform/services/Input.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/time/GameClock.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

class Engine : public EngineContext {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    Engine();
    ~Engine() override;

    void setStore(SettingsStore store);

    void step(double realStep = kDefaultStep);

    // Loads a scene of the build list now, replacing the current one; its onBegins come in the
    // next frame. "" or the errors of a scene file that does not load (the current scene stays).
    std::string loadSceneNow(int index);
    // The first scene change asked for in play that did not load: the scene's name as the build
    // list gives it (or its index) and the loader's errors, one a line. Empty while all loaded.
    const std::string& firstFailedScene() const { return firstFailedScene_; }
    const std::string& firstFailedSceneErrors() const { return firstFailedSceneErrors_; }
    // Parsed scene files come from `files` from now on, which other engines may share (the
    // scenario runner's engines, one after another): a file parsed for one is not parsed again.
    void shareSceneFiles(std::shared_ptr<SceneFileCache> files) { sceneFiles_ = std::move(files); }
    // Makes `scene` current at once (tests build scenes by hand).
    void setScene(std::unique_ptr<Scene> scene);

    SceneObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) override;
    void destroying(Scene& scene, SceneObject* object, LogicComponent* component) override;

    // Runs onShutdown for every component on an active object and flushes the store, once.
    void shutdown();
    bool hasQuit() const { return app_.hasQuit(); }

  private:
    void runTicks(bool late);
    void endFrame();
    void flushStore();

    GameClock clock_;
    Log log_;
    Random random_;
    SettingsStore store_;
    SceneManager scenes_{log_};
    std::shared_ptr<SceneFileCache> sceneFiles_ = std::make_shared<SceneFileCache>();
    Input input_;
    Application app_;
    Physics physics_;
    UiSystem ui_;
    Gui gui_;
    std::unique_ptr<Scene> scene_;
    std::vector<LogicComponent*> tickScratch_;
    std::string lastFlushError_;
    std::string firstFailedScene_, firstFailedSceneErrors_;
};

} // namespace platform
