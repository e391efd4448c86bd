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
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/services/Application.hpp"
#include "platform/services/EngineService.hpp"
#include "platform/time/GameClock.hpp"
#include "platform/services/Input.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/data/SettingsStore.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

class Engine {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    GameClock& clock() { return clock_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    SettingsStore& store() { return store_; }
    void setStore(SettingsStore store) { store_ = std::move(store); }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    Application& app() { return app_; }
    Physics& physics() { return physics_; }
    UiSystem& ui() { return ui_; }
    Gui& gui() { return gui_; }
    template <class S> S& service();

    // The current scene; an empty one before the first load.
    Scene& scene() { return *scene_; }

    void step(double realStep = kDefaultStep);

    // Loads a scene of the build list now, replacing the current one; its onBegins come in the
    // next frame. "" or the errors of a scene file that does not load (the current scene stays).
    std::string loadSceneNow(int index);
    // Makes `scene` current at once (tests build scenes by hand).
    void setScene(std::unique_ptr<Scene> scene);

    // A copy of a prefab as a new root object of the current scene.
    SceneObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
    // At the end of this frame, or of the frame in which `delay` game-time seconds have passed.
    void destroy(SceneObject* object, float delay = 0.0f);
    void destroy(LogicComponent* component, float delay = 0.0f);

    // Runs onShutdown for every component on an active object and flushes the store, once.
    void shutdown();
    bool hasQuit() const { return app_.hasQuit(); }

    std::uint64_t nextCreationOrder() { return ++creationOrder_; }

  private:
    void runTicks(bool late);
    void endFrame();
    void flushStore();

    GameClock clock_;
    Log log_;
    Random random_;
    SettingsStore store_;
    SceneManager scenes_{log_};
    Input input_;
    Application app_;
    Physics physics_;
    UiSystem ui_;
    Gui gui_;
    std::unique_ptr<Scene> scene_;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<LogicComponent*> tickScratch_;
    std::uint64_t creationOrder_ = 0;
    std::string lastFlushError_;
};

template <class S> S& Engine::service() {
    static_assert(std::is_base_of_v<EngineService, S>, "a service derives from EngineService");
    auto& slot = services_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_unique<S>(*this);
    return static_cast<S&>(*slot);
}

} // namespace platform
