/*
 * Drives the program one frame at a time and owns the current scene along with the clock, input,
 * physics, store and other services. step() runs the phases in a fixed order and leaves
 * destruction, scene changes, quitting and saving to endFrame(), when no tick is walking the
 * scene. Scene loads report failure as text and swap the scene only after the new one has been
 * built. The missing-reference hook points back at this engine from construction until the
 * destructor clears it.
 */
#include "platform/Engine.hpp"

#include "platform/data/SceneFile.hpp"

namespace platform {

namespace {
void logMissingRef(void* engine, const char* typeName) {
    static_cast<Engine*>(engine)->log().write(std::string("a reference to a destroyed or missing object was used (") +
                                              typeName + "); nothing was done");
}
} // namespace

Engine::Engine()
    : EngineContext(Parts{&clock_, &log_, &random_, &store_, &scenes_, &input_, &app_, &physics_, &ui_, &gui_}),
      scene_(std::make_unique<Scene>(*this, "", -1)) {
    setCurrentScene(scene_.get());
    tickScratch_.reserve(1024);
    detail::setMissingRefHook(&logMissingRef, this);
    setStore(SettingsStore());
    scene_->goLive();
}

void Engine::setStore(SettingsStore store) {
    store_ = std::move(store);
    // The reporter is set after the move because the incoming store replaces the old one whole.
    store_.setReporter([this](const std::string& line) { log_.write(line); });
}

// The scene goes first, while the services and the log are still there for it. The hook is cleared
// last, so bad references met during teardown are still logged.
Engine::~Engine() {
    setCurrentScene(nullptr);
    scene_.reset();
    // Services may write to the log as they go: before the engine's own members do.
    services().clear();
    detail::setMissingRefHook(nullptr, nullptr);
}

void Engine::step(double realStep) {
    if (app_.hasQuit()) return;
    clock_.advance(realStep);
    input_.beginFrame();
    scene_->runStartPhase();
    ui_.dispatch(*scene_, input_);
    // A time scale of zero stops physics alone; UI, ticks, routines and GUI passes still run.
    if (clock_.timeScale() > 0.0f) physics_.step(*scene_);
    runTicks(false);
    scene_->delayedCalls().runDue(clock_);
    scene_->resumeRoutines();
    runTicks(true);
    gui_.runPasses(*scene_, input_);
    endFrame();
}

void Engine::runTicks(bool late) {
    // What a tick makes waits for its onBegin; nothing is freed before the frame's end.
    if (late)
        scene_->lateTicks().walk([](LogicComponent& c) { c.onLateTick(); });
    else
        scene_->ticks().walk([](LogicComponent& c) { c.onTick(); });
}

void Engine::endFrame() {
    scene_->carryOutDestructions();
    // A failed load leaves the present scene running. Only the first failure is remembered, by
    // scene name, or as "number 7" when index 7 is not in the list.
    if (auto due = scenes_.takeDue()) {
        if (std::string error = loadSceneNow(*due); !error.empty()) {
            log_.write(error);
            if (firstFailedScene_.empty()) {
                const auto& scenes = scenes_.buildList().scenes;
                const auto at = static_cast<std::size_t>(*due);
                firstFailedScene_ =
                    *due >= 0 && at < scenes.size() ? scenes[at].name : "number " + std::to_string(*due);
                firstFailedSceneErrors_ = std::move(error);
            }
        }
    }
    if (app_.quitRequested() && !app_.hasQuit()) shutdown();
    for (auto& [type, service] : services()) service->frameEnded(*this);
    // Flushed last, so settings changed by a shutdown or a service in this frame are saved with
    // it.
    flushStore();
}

void Engine::flushStore() {
    if (!store_.dirty()) return;
    std::string error = store_.flush();
    // A lasting failure (an unwritable folder) is reported once, not every frame.
    if (!error.empty() && error != lastFlushError_) log_.write(error);
    // A successful flush clears this, so the same error is logged again if it returns later.
    lastFlushError_ = error;
}

// Returns an error text, empty on success. The old scene stays alive until setScene, so both exist
// while the new one is built.
std::string Engine::loadSceneNow(int index) {
    const BuildList& list = scenes_.buildList();
    if (index < 0 || index >= scenes_.sceneCount())
        return "cannot load scene " + std::to_string(index) + ": the build list has " +
               std::to_string(scenes_.sceneCount()) + " scenes";
    const std::filesystem::path file = list.fileOf(index);
    std::string readError;
    auto parsed = sceneFiles_->get(file, readError);
    if (!parsed) return readError;
    std::vector<std::string> errors;
    auto scene = SceneFile::fromJson(*this, *parsed, file.string(), list.scenes[static_cast<std::size_t>(index)].name,
                                     index, errors);
    if (!scene) {
        std::string all;
        for (const auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        return all;
    }
    setScene(std::move(scene));
    return {};
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    // No scene is current while the old one is destroyed. goLive comes last, once the new scene is
    // current and its index and name are recorded.
    setCurrentScene(nullptr);
    scene_.reset();
    scene_ = std::move(scene);
    setCurrentScene(scene_.get());
    scenes_.sceneChanged(scene_->buildIndex(), scene_->name());
    scene_->goLive();
}

namespace {
// Counts the object and its whole subtree: a root with two children, one of which has a child,
// gives 4.
std::size_t objectsIn(const SceneObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.children()) n += objectsIn(*child);
    return n;
}
} // namespace

SceneObject* Engine::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
    // A full scene refuses before building, so a runaway spawner costs nothing once the cap is met.
    if (!scene_->admit(1, prefab.name)) return nullptr;
    std::vector<std::string> errors;
    auto object = SceneFile::buildPrefab(*scene_, prefab, errors);
    if (!object) {
        for (const auto& e : errors) log_.write(e);
        return nullptr;
    }
    // The true size is known only after building, so the cap is checked again; a refused object is
    // dropped before it joins the scene. Callers must expect null.
    if (!scene_->admit(objectsIn(*object), prefab.name)) return nullptr;
    object->setName(prefab.name + "(Clone)");
    object->setLocalPosition(position);
    object->setLocalRotation(rotation);
    return scene_->addRoot(std::move(object));
}

void Engine::destroying(Scene& scene, SceneObject* object, LogicComponent* component) {
    physics_.destroying(scene, object, component);
}

void Engine::shutdown() {
    if (app_.hasQuit()) return;
    // Marked first, so a shutdown requested from within onShutdown returns at once.
    app_.markQuit();
    // Walks a copy, so onShutdown may change the scene's component list without upsetting the
    // loop.
    tickScratch_.assign(scene_->components().begin(), scene_->components().end());
    for (LogicComponent* c : tickScratch_)
        if (c->live_ && !c->destroyed_) c->onShutdown();
    flushStore();
}

} // namespace platform
