#pragma once
// A loaded scene: its root objects, assets and prefabs, the creation-ordered list of its
// components, its tag index, and the timers, routines and destructions that die with it.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/MomentList.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/TagIndex.hpp"
#include "platform/data/Assets.hpp"
#include "platform/time/DelayedCallQueue.hpp"
#include "platform/time/StepRoutine.hpp"

namespace platform {

class EngineContext;
class SceneObject;
class LogicComponent;

class Scene {
  public:
    Scene(EngineContext& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The engine as the object model sees it: its services.
    EngineContext& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }
    // The screen size the scene was laid out for.
    glm::vec2 screen() const { return screen_; }
    void setScreen(glm::vec2 s) { screen_ = s; }
    // Moments run once the scene is live; while it is being built nothing runs.
    bool live() const { return live_; }

    // Objects.
    // The most objects a scene holds (children counted), so that a template whose copies spawn
    // copies of it stops at a size that still runs: a phone plays a few thousand objects, the
    // engine's largest measured scene has 10,000 soldiers, and a frame of 20,000 spawners stays
    // in milliseconds headless. A copy that would pass it is not made (see admit).
    static constexpr std::size_t kMaxObjects = 20000;
    // A scene's own cap, kMaxObjects unless set: a bench that measures a larger crowd raises it.
    std::size_t maxObjects() const { return maxObjects_; }
    void setMaxObjects(std::size_t most) { maxObjects_ = most; }
    // Objects in the scene, children included.
    std::size_t objectCount() const { return objectCount_; }
    // Whether `objects` more fit under maxObjects(); the first refusal in a scene writes one line
    // to the log naming `templateName`, later ones are silent.
    bool admit(std::size_t objects, std::string_view templateName);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* addRoot(std::shared_ptr<SceneObject> object);
    // By path from the roots: "Canvas/PauseBtn", "Soldier(Clone)[2]".
    SceneObject* find(std::string_view path) const;
    // First active object of that name anywhere in the scene.
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Active objects with that tag, kept by the index: constant time.
    std::size_t countWithTag(std::string_view tag) const;
    // The same count, kept up to date by the index for as long as the scene lives (see TagIndex).
    const std::size_t& liveCountWithTag(std::string_view tag) { return tagIndex_.activeCount(tag); }
    // Every object of that tag, active or not, from the index: for a search that must not build a list.
    TaggedObjects taggedObjects(std::string_view tag) const;
    template <class T> T* findComponent() const;
    template <class T> std::vector<T*> findComponents() const;

    // Assets and prefabs by name.
    Asset* asset(AssetKind kind, std::string_view name) const;
    Asset* addAsset(AssetKind kind, std::string name);
    template <class T> T* asset(std::string_view name) const { return static_cast<T*>(asset(assetKindOf<T>(), name)); }
    const Prefab* prefab(std::string_view name) const;
    const std::map<std::string, Prefab, std::less<>>& prefabs() const { return prefabs_; }
    void addPrefab(Prefab prefab);
    // The scene's sky (render settings).
    Sky* sky() const { return sky_; }
    void setSky(Sky* sky) { sky_ = sky; }

    // Every component of the scene in creation order, inactive ones included.
    const std::vector<LogicComponent*>& components() const { return components_; }
    // Those that take part in a moment: ticks, late ticks and GUI passes walk these (see
    // MomentList); the physics step reads the colliders and rigid bodies, in creation order.
    MomentList& ticks() { return ticks_; }
    MomentList& lateTicks() { return lateTicks_; }
    MomentList& guiDrawers() { return guiDrawers_; }
    const std::vector<LogicComponent*>& colliders() const { return colliders_; }
    const std::vector<LogicComponent*>& rigidbodies() const { return rigidbodies_; }
    // Changes whenever a component may have been switched on or off: one joined or left the
    // scene, an object's activity in the hierarchy changed, or a component's enabled flag did.
    // While it stays the same, so does the set of active and enabled components (and their
    // addresses stay good). No other scene of the engine has had the same value.
    std::uint64_t activityChanges() const { return activityChanges_; }
    DelayedCallQueue& delayedCalls() { return delayedCalls_; }
    std::size_t routineCount() const { return routines_.size(); }

  private:
    friend class Engine;
    friend class EngineContext;
    friend class SceneObject;
    friend class LogicComponent;

    void goLive();
    void registerObject(SceneObject& object);
    void unregisterObject(SceneObject& object);
    void registerComponent(LogicComponent& c);
    void unregisterComponent(LogicComponent& c);
    void retag(SceneObject& object, const std::string& oldTag);
    void activeChanged(SceneObject& object);
    void activityChanged();
    // Puts it in or takes it out of the moment lists, after its live or begun flag changed.
    void updateMoments(LogicComponent& c);
    // Drops what was destroyed from the scene's lists, in one pass however much it was.
    void sweepDestroyed();
    void queueBegin(LogicComponent& c);
    void runStartPhase();
    void startRoutine(LogicComponent& owner, StepRoutine routine);
    void stopRoutines(const LogicComponent& owner);
    void resumeRoutines();
    void sweepRoutines();
    void scheduleDestroy(SceneObject* object, LogicComponent* component, double due);
    void carryOutDestructions();
    void destroyNow(SceneObject& object);
    void destroyNow(LogicComponent& component);

    EngineContext* engine_;
    std::string name_;
    int buildIndex_;
    std::string file_;
    glm::vec2 screen_{1280.0f, 720.0f};
    bool live_ = false;
    std::uint64_t activityChanges_ = 0;
    bool tearingDown_ = false; // the destructor: no list is kept up to date any more
    bool sweepDue_ = false;
    bool capReported_ = false;
    std::size_t objectCount_ = 0;
    std::size_t maxObjects_ = kMaxObjects;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<LogicComponent*> components_;
    MomentList ticks_;
    MomentList lateTicks_;
    MomentList guiDrawers_;
    std::vector<LogicComponent*> colliders_;
    std::vector<LogicComponent*> rigidbodies_;
    TagIndex tagIndex_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_[5];
    std::map<std::string, Prefab, std::less<>> prefabs_;
    Sky* sky_ = nullptr;

    // What activation walks are visiting (SceneObject::applyActivation), reused from walk to walk.
    std::vector<std::shared_ptr<LogicComponent>> walkComponents_;
    std::vector<std::shared_ptr<SceneObject>> walkObjects_;
    std::vector<LogicComponent*> pendingBegin_;
    std::vector<LogicComponent*> beginScratch_;
    DelayedCallQueue delayedCalls_;
    struct RoutineEntry {
        LogicComponent* owner;
        StepRoutine routine;
        bool stopped = false;
    };
    std::vector<RoutineEntry> routines_;
    struct PendingDestroy {
        std::weak_ptr<SceneObject> object;
        std::weak_ptr<LogicComponent> component;
        double due;
    };
    std::vector<PendingDestroy> destructions_;
};

} // namespace platform

#include "platform/core/SceneObject.hpp"

namespace platform {

template <class T> T* Scene::findComponent() const {
    for (auto* c : components_)
        if (auto* t = componentAs<T>(c); t && !c->destroyed_ && c->attached() && c->object().activeInHierarchy())
            return t;
    return nullptr;
}

template <class T> std::vector<T*> Scene::findComponents() const {
    std::vector<T*> out;
    for (auto* c : components_)
        if (auto* t = componentAs<T>(c); t && !c->destroyed_ && c->attached() && c->object().activeInHierarchy())
            out.push_back(t);
    return out;
}

} // namespace platform
