/*
 * Logs what the engine calls on test components, so that tests can compare the order. Recorders
 * write to one shared journal and then run a hook if the test set one. A test builds its objects
 * first, calls goLive to hand the scene to the engine, then steps and takes the journal, which
 * empties it for the next check.
 */
#include "CoreTestSupport.hpp"

#include <utility>

using coretest::Recorder;
FS_REGISTER_COMPONENT(Recorder, platform::op<&Recorder::Ping>("Ping"), platform::op<&Recorder::Pong>("Pong"),
                      platform::op<&Recorder::Chain>("Chain"))

namespace coretest {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The note comes before the hook, so whatever the hook sets off is logged after its cause.
void Recorder::onCreated() {
    note("created");
    if (atCreated) atCreated(*this);
}

void Recorder::onActivated() {
    note("activated");
    if (atActivated) atActivated(*this);
}

void Recorder::onBegin() {
    note("begin");
    if (atBegin) atBegin(*this);
}

// The hook runs even when tick lines are switched off.
void Recorder::onTick() {
    if (logTicks) note("tick");
    if (atTick) atTick(*this);
}

void Recorder::onLateTick() {
    if (logTicks) note("late");
    if (atLateTick) atLateTick(*this);
}

void Recorder::onShutdown() { note("shutdown"); }

void Recorder::Ping() { note("Ping"); }
void Recorder::Pong() { note("Pong"); }

void Recorder::Chain() {
    note("Chain");
    invoke("Ping", 0.0f);
}

// The text is taken by value because the coroutine outlives the call; a reference could dangle
// after the wait.
platform::StepRoutine noteAfter(Recorder* self, float seconds, std::string what) {
    co_await platform::waitSeconds(seconds);
    self->note(what);
}

platform::StepRoutine noteEachFrame(Recorder* self, int frames, std::string what) {
    for (int i = 0; i < frames; ++i) {
        co_await platform::nextFrame();
        self->note(what);
    }
}

// The raw scene pointer stays good after goLive moves the ownership. Statics are reset so no test
// sees another's.
CoreTest::CoreTest() : building_(std::make_unique<platform::Scene>(engine, "Test", 0)) {
    scene = building_.get();
    journal().clear();
    platform::StaticsRegistry::instance().resetAll();
}

CoreTest::~CoreTest() { journal().clear(); }

platform::SceneObject* CoreTest::object(const std::string& name, platform::SceneObject* parent, bool active) {
    auto made = std::make_shared<platform::SceneObject>(name);
    made->setActive(active);
    return parent ? parent->addChild(std::move(made)) : scene->addRoot(std::move(made));
}

// Label and enabled state are set before the object receives the component.
Recorder* CoreTest::recorder(platform::SceneObject* on, const std::string& label, bool enabled) {
    auto made = std::make_shared<Recorder>();
    made->label = label;
    made->setEnabled(enabled);
    return static_cast<Recorder*>(on->addComponent(std::move(made)));
}

void CoreTest::goLive() {
    ASSERT_TRUE(building_) << "the scene is live already";
    engine.setScene(std::move(building_));
}

void CoreTest::step(int frames, double realStep) {
    for (int i = 0; i < frames; ++i) engine.step(realStep);
}

std::vector<std::string> CoreTest::take() { return std::exchange(journal(), {}); }

// Lines that do not match are dropped too, since take empties the whole journal.
std::vector<std::string> CoreTest::takeOnly(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& line : take())
        if (line.size() > suffix.size() && line.ends_with("." + suffix)) out.push_back(line);
    return out;
}

} // namespace coretest
