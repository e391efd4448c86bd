#pragma once
// What the object model sees of the engine: its services, handed to a scene when it is made and
// from there to every component in it. The engine fills it in; nothing below the engine includes
// Engine.hpp. Accessors are inline loads, so a component's clock() costs two of them.

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameClock;
class Log;
class Random;
class SettingsStore;
class SceneManager;
class Input;
class Application;
class Physics;
class UiSystem;
class Gui;
class EngineService;
class Scene;
class SceneObject;
class LogicComponent;
struct Prefab;

class EngineContext {
  public:
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    GameClock& clock() const { return *clock_; }
    Log& log() const { return *log_; }
    Random& random() const { return *random_; }
    SettingsStore& store() const { return *store_; }
    SceneManager& scenes() const { return *scenes_; }
    Input& input() const { return *input_; }
    Application& app() const { return *app_; }
    Physics& physics() const { return *physics_; }
    UiSystem& ui() const { return *ui_; }
    Gui& gui() const { return *gui_; }
    // The current scene; an empty one before the first load.
    Scene& scene() const { return *scene_; }
    // A service outside the core (the packages, the ad network), made on first use.
    template <class S> S& service();

    // A copy of a prefab as a new root object of the current scene.
    virtual SceneObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) = 0;
    // At the end of this frame, or of the frame in which `delay` game-time seconds have passed.
    void destroy(SceneObject* object, float delay = 0.0f);
    void destroy(LogicComponent* component, float delay = 0.0f);

    std::uint64_t nextCreationOrder() { return ++creationOrder_; }
    // A value no scene of this engine has had as its activity count (Scene::activityChanges).
    std::uint64_t nextActivityStamp() { return ++activityStamps_; }
    // A scene calls this while it destroys an object or a component (already marked destroyed,
    // not yet freed), so what tracks contacts can deliver the exits it causes.
    virtual void destroying(Scene& scene, SceneObject* object, LogicComponent* component) = 0;

  protected:
    struct Parts {
        GameClock* clock;
        Log* log;
        Random* random;
        SettingsStore* store;
        SceneManager* scenes;
        Input* input;
        Application* app;
        Physics* physics;
        UiSystem* ui;
        Gui* gui;
    };
    explicit EngineContext(const Parts& parts);
    virtual ~EngineContext();

    void setCurrentScene(Scene* scene) { scene_ = scene; }
    std::map<std::type_index, std::unique_ptr<EngineService>>& services() { return services_; }

  private:
    GameClock* clock_;
    Log* log_;
    Random* random_;
    SettingsStore* store_;
    SceneManager* scenes_;
    Input* input_;
    Application* app_;
    Physics* physics_;
    UiSystem* ui_;
    Gui* gui_;
    Scene* scene_ = nullptr;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::uint64_t creationOrder_ = 0;
    std::uint64_t activityStamps_ = 0;
};

template <class S> S& EngineContext::service() {
    auto& slot = services_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_unique<S>(*this);
    return static_cast<S&>(*slot);
}

} // namespace platform
