/*
 * Carries out a scenario against an engine of its own and reports how it ended. A file or a parsed
 * document is first read into a Scenario; if that fails, no engine is made and the outcome says
 * why. Otherwise the header is applied, then the steps run in order, each returning "" or an error
 * text, and the first error ends the run. Input steps queue their input and run one frame, so the
 * next step sees its effect. Statics belong to the whole process, so they are reset before and
 * after each run, and runs in one process must not overlap.
 */
#include "scenario/ScenarioRunner.hpp"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/Engine.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/packages/SniperRig.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "scenario/ScenarioChecks.hpp"
#include "scenario/ScenarioText.hpp"

namespace platform {

namespace {

using nlohmann::json;

glm::vec2 vec2Of(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// The operation's declared type, not the JSON's own, picks the conversion, so 2 given to a Float
// operation arrives as 2.0f. A step without "arg" gives an empty OpArg.
OpArg opArgOf(const Operation& op, const json& step) {
    // Tested first because operator[] on a const json must not be asked for a missing key.
    if (!step.contains("arg")) return {};
    const json& arg = step["arg"];
    switch (op.arg) {
    case ArgType::Int:
        return arg.get<int>();
    case ArgType::Float:
        return arg.get<float>();
    case ArgType::Bool:
        return arg.get<bool>();
    case ArgType::Text:
        return arg.get<std::string>();
    case ArgType::None:
        break;
    }
    return {};
}

// One scenario being carried out: its engine and what the steps remember between them.
class ScenarioRun {
  public:
    ScenarioRun(const Scenario& scenario, std::shared_ptr<SceneFileCache> files, std::ostream* trace)
        : scenario_(scenario), checks_(engine_), trace_(trace) {
        engine_.shareSceneFiles(std::move(files));
    }

    // What changed since the last call, for the trace: the scene, then the new diagnostic lines.
    void traceChanges() {
        // Without a trace the two markers below never move. With one, `tracedLines_` counts the
        // log lines already printed: at 5 of 8 lines, this call prints the last 3.
        if (!trace_) return;
        const std::string& scene = engine_.scene().name();
        if (scene != tracedScene_) *trace_ << "    scene " << jsonText(json(scene)) << "\n";
        tracedScene_ = scene;
        const auto& lines = engine_.log().lines();
        for (; tracedLines_ < lines.size(); ++tracedLines_) *trace_ << "    log: " << lines[tracedLines_] << "\n";
    }
    // Called before the step runs, so the trace shows the step ahead of what it causes. The double
    // braces build an object of one key, such as {"frames":10}.
    void traceStep(const ScenarioStep& step) {
        if (trace_) *trace_ << "  step " << step.number << ": " << jsonText(json{{step.key, step.value}}) << "\n";
    }

    // The scene and the last diagnostic lines, for a failure's report.
    void describeWhere(ScenarioOutcome& outcome, std::size_t lastLines) {
        outcome.scene = engine_.scene().name();
        const auto& lines = engine_.log().lines();
        // The min keeps the unsigned subtraction from wrapping: 50 lines with 10 wanted start at
        // 40, and 3 lines with 10 wanted start at 0.
        const std::size_t from = lines.size() - std::min(lastLines, lines.size());
        outcome.lastLog.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
    }

    // "" or what in the header could not be applied.
    std::string setUp() {
        // Built from nothing and then handed over whole, so the engine starts with just the values
        // the scenario lists.
        SettingsStore store;
        for (const auto& [key, value] : scenario_.store) {
            if (value.contains("int"))
                store.setInt(key, value["int"].get<int>());
            else
                store.setFloat(key, value["float"].get<float>());
        }
        engine_.setStore(std::move(store));
        for (const auto& [name, value] : scenario_.statics)
            if (std::string e = StaticsRegistry::instance().write(name, value); !e.empty()) return "statics: " + e;
        // Seeded before the first step, so random draws made during the steps start from the
        // scenario's own seed.
        engine_.random().seed(scenario_.seed);
        if (scenario_.screen) engine_.input().setScreen(*scenario_.screen);
        engine_.scenes().setBuildList(scenario_.buildList);
        // Goes with the "ads" step, which calls makeRewardedAvailable() at a point the scenario
        // chooses.
        engine_.service<AdNetwork>().setManualArrivals(true);
        return {};
    }

    // "" or what went wrong.
    std::string runStep(const ScenarioStep& step) {
        // Picks the action by the step's key. Values are used without testing their shape, which
        // relies on the check made on reading. Steps such as "set", "axis", "button", "move" and
        // "call" act at once and run no frame, so several can be combined before a "frames" step
        // lets the game react.
        const std::string& key = step.key;
        const json& v = step.value;
        if (key == "expect") return checks_.check(v);
        // Reading has already turned both into a frame count: half a second at 1/60 is 30 frames.
        if (key == "frames" || key == "seconds") return runFrames(step.frames);
        if (key == "load") return load(v);
        if (key == "call") return call(v);
        if (key == "set") return set(v);
        if (key == "axis") {
            for (const auto& [name, value] : v.items()) engine_.input().setAxis(name, value.get<float>());
            return {};
        }
        if (key == "button" || key == "key") {
            for (const auto& [name, value] : v.items()) {
                // "down" presses and any other value releases. With no frame run here, several
                // buttons and keys can change before the same frame.
                if (key == "button")
                    engine_.input().setButton(name, value == "down");
                else
                    engine_.input().setKey(name, value == "down");
            }
            return {};
        }
        if (key == "move") {
            SceneObject* object = find(v["object"]);
            if (!object) return noObject(v["object"]);
            const json& to = v["to"];
            object->setPosition({to[0].get<float>(), to[1].get<float>(), to[2].get<float>()});
            return {};
        }
        if (key == "ads") {
            engine_.service<AdNetwork>().makeRewardedAvailable();
            return {};
        }
        if (key == "timescale") {
            engine_.clock().setTimeScale(v.get<float>());
            return {};
        }
        if (key == "quit") {
            // No frame runs between the two calls. The engine object lives on until run() is done
            // with it, so later steps still reach it.
            engine_.app().quit();
            engine_.shutdown();
            return {};
        }
        if (key == "press" || key == "tap") {
            SceneObject* object = find(v);
            if (!object) return noObject(v);
            // An inactive or locked button ignores the press; an object that is no button at all
            // is a mistake in the scenario.
            if (key == "press" && !object->getComponent<UIButton>())
                return v.get<std::string>() + " has no UIButton to press";
            if (key == "press")
                engine_.ui().queuePress(*object);
            else
                engine_.ui().queueTap(*object);
            return runFrames(1);
        }
        if (key == "slider") {
            SceneObject* object = find(v["path"]);
            if (!object) return noObject(v["path"]);
            if (!object->getComponent<UISlider>() && !object->getComponent<UIScrollBar>())
                return v["path"].get<std::string>() + " has no UISlider or UIScrollBar to move";
            engine_.ui().queueValue(*object, v["value"].get<float>());
            return runFrames(1);
        }
        if (key == "touch") return touch(v);
        if (key == "click") {
            // An object names the control by its text, as in {"gui": "Start"}; otherwise the value
            // is a pair of coordinates.
            if (v.is_object())
                engine_.gui().queueClickText(v["gui"].get<std::string>());
            else
                engine_.gui().queueClick(vec2Of(v));
            return runFrames(1);
        }
        if (key == "shoot") return shoot(v["at"]);
        // Reached by a key that none of the branches above handles; the step then fails instead of
        // passing without having done anything.
        return "the runner cannot carry out \"" + key + "\"";
    }

  private:
    // Looked up afresh for each step, since a load or a frame in between may change the scene and
    // leave an old pointer dangling.
    SceneObject* find(const json& path) { return engine_.scene().find(path.get_ref<const std::string&>()); }
    std::string noObject(const json& path) {
        return "no object at " + path.get<std::string>() + " in the scene " + jsonText(json(engine_.scene().name()));
    }

    // Each frame advances by the scenario's fixed `frame` time, not by the clock on the wall, so
    // 60 frames at 1/60 are one second of game time however fast the machine is. It returns "" so
    // that a step can end with it.
    std::string runFrames(int n) {
        for (int i = 0; i < n; ++i) engine_.step(scenario_.frame);
        return {};
    }

    std::string load(const json& v) {
        const BuildList& list = engine_.scenes().buildList();
        // A name is turned into its index through the build list applied in setUp(); a number is
        // taken as the index itself.
        int index = v.is_string() ? list.indexOf(v.get_ref<const std::string&>()) : v.get<int>();
        std::string errors = engine_.loadSceneNow(index);
        if (errors.empty()) return {};
        return "the scene " + jsonText(v) + " did not load:\n" + errors;
    }

    std::string call(const json& v) {
        SceneObject* object = find(v["object"]);
        if (!object) return noObject(v["object"]);
        const std::string& type = v["component"].get_ref<const std::string&>();
        LogicComponent* component = object->findComponent(type);
        if (!component) return v["object"].get<std::string>() + " has no " + type;
        const std::string& opName = v["op"].get_ref<const std::string&>();
        // The lookup is also told whether an argument is given, so "arg" in the step bears on
        // which operation is found. opArgOf() then converts it to that operation's type.
        const Operation* op = component->type().findOperation(opName, v.contains("arg"));
        if (!op) return std::string(component->type().name) + " has no operation named \"" + opName + "\"";
        op->call(*component, opArgOf(*op, v));
        return {};
    }

    std::string set(const json& v) {
        // Statics belong to no object, so this form is settled before any scene lookup; write()
        // returns the error text or "".
        if (v.contains("static")) return StaticsRegistry::instance().write(v["static"].get<std::string>(), v["value"]);
        SceneObject* object = find(v["object"]);
        if (!object) return noObject(v["object"]);
        const std::string& type = v["component"].get_ref<const std::string&>();
        const std::string& name = v["field"].get_ref<const std::string&>();
        LogicComponent* component = object->findComponent(type);
        if (!component) return v["object"].get<std::string>() + " has no " + type;
        auto field = findField(*component, name);
        if (!field) return type + " has no field named \"" + name + "\"";
        FieldContext ctx{&engine_.scene(), nullptr};
        if (std::string e = setFieldFromJson(field->ref, v["value"], ctx); !e.empty())
            return "cannot set " + type + "." + name + ": " + e;
        return {};
    }

    // The rig turns to look at the middle of the object's collider and fires its current gun; the
    // bullet takes its own way from there (and may well hit something else first).
    std::string shoot(const json& at) {
        SceneObject* object = find(at);
        if (!object) return noObject(at);
        // The checks go from target to rig to gun, so the message names the first thing that is
        // lacking, and shootAt() is reached only with a gun in hand.
        Collider* target = shotTarget(*object);
        if (!target) return at.get<std::string>() + " has no collider to shoot at";
        SniperRig* rig = SniperRig::find(engine_.scene());
        if (!rig) return "the scene has no active SniperRig to shoot with";
        if (!rig->gunHandle() || !rig->gunHandle()->currentGun()) return "the SniperRig has no gun shown to shoot with";
        if (!rig->shootAt(target->bounds().center()))
            return "the gun did not fire: it is still cycling, reloading, or cannot see (no camera)";
        // One frame only: a bullet still under way after it needs a "frames" step before its hit
        // can be expected.
        return runFrames(1);
    }

    // Its own collider or, for a unit whose root only walks, the first one below it; a walking
    // capsule only when there is nothing else, since bullets pass through those.
    static Collider* shotTarget(SceneObject& object) {
        // Remembers the first walking capsule while the search goes on. With a CharacterController
        // listed before a box collider the box is returned; with the capsule alone, the capsule;
        // with only triggers or disabled colliders, null.
        Collider* walker = nullptr;
        for (Collider* c : object.getComponentsInChildren<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger) continue;
            if (!dynamic_cast<CharacterController*>(c)) return c;
            if (!walker) walker = c;
        }
        return walker;
    }

    // All fingers of one step are staged together and seen in the same frame. A finger left out of
    // a step keeps its remembered position, so its next movement is measured from there.
    std::string touch(const json& v) {
        std::vector<Touch> touches;
        for (const json& t : v) {
            Touch touch;
            touch.id = t["id"].get<int>();
            touch.position = {t["x"].get<float>(), t["y"].get<float>()};
            // Dereferenced directly, so the phase must be a name touchPhaseFromName() knows.
            touch.phase = *touchPhaseFromName(t["phase"]);
            // A finger's movement since its last step; a new finger has not moved yet.
            auto last = lastTouch_.find(touch.id);
            // A finger that began at (100, 200) and is now Moved at (130, 200) gets a delta of
            // (30, 0). One with no remembered position keeps the default delta.
            if (touch.phase != TouchPhase::Began && last != lastTouch_.end())
                touch.deltaPosition = touch.position - last->second;
            // Comes after the delta, so the last touch still carries its movement. Forgetting the
            // id lets a later finger reuse it without a jump from the old position.
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                lastTouch_.erase(touch.id);
            else
                lastTouch_[touch.id] = touch.position;
            touches.push_back(touch);
        }
        engine_.input().stageTouches(touches);
        return runFrames(1);
    }

    // Held by reference, so the scenario must outlive the run.
    const Scenario& scenario_;
    // Declared before `checks_`, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    Engine engine_;
    ScenarioChecks checks_;
    std::map<int, glm::vec2> lastTouch_;
    std::ostream* trace_;
    std::string tracedScene_;
    std::size_t tracedLines_ = 0;
};

// Leaves the scene and the last log lines unset; describeWhere() adds them for a failed step.
ScenarioOutcome outcomeOf(const Scenario& scenario, ScenarioOutcome::Status status, std::string message) {
    ScenarioOutcome outcome;
    outcome.status = status;
    outcome.name = scenario.name;
    outcome.file = scenario.file;
    outcome.message = std::move(message);
    return outcome;
}

} // namespace

// One cache serves reading and every engine this runner makes, so files parsed for one scenario
// can be reused by the next.
ScenarioRunner::ScenarioRunner(std::filesystem::path defaultBuildList)
    : defaultBuildList_(std::move(defaultBuildList)), files_(std::make_shared<SceneFileCache>()) {}

std::string ScenarioOutcome::describe() const {
    return message.empty() ? file.string() : file.string() + ": " + message;
}

// When reading fails, the outcome carries whatever name and path the reader had filled in by then.
ScenarioOutcome ScenarioRunner::runFile(const std::filesystem::path& file) const {
    Scenario scenario;
    ScenarioReadResult read = readScenario(file, defaultBuildList_, scenario, files_.get());
    if (!read.ok())
        return outcomeOf(scenario,
                         read.unreadable ? ScenarioOutcome::Status::Unreadable : ScenarioOutcome::Status::Invalid,
                         read.error);
    return run(scenario);
}

ScenarioOutcome ScenarioRunner::runJson(const nlohmann::json& doc, const std::filesystem::path& file) const {
    Scenario scenario;
    ScenarioReadResult read = parseScenario(doc, file, defaultBuildList_, scenario, files_.get());
    if (!read.ok())
        return outcomeOf(scenario,
                         read.unreadable ? ScenarioOutcome::Status::Unreadable : ScenarioOutcome::Status::Invalid,
                         read.error);
    return run(scenario);
}

ScenarioOutcome ScenarioRunner::run(const Scenario& scenario) const {
    using Status = ScenarioOutcome::Status;
    // A fresh process state: every static as at start-up, before any engine exists.
    StaticsRegistry::instance().resetAll();
    // Starts as Passed and is replaced only on an error, so a run whose steps all return "" needs
    // nothing further.
    ScenarioOutcome outcome = outcomeOf(scenario, Status::Passed, {});
    if (trace_) *trace_ << "run  " << scenario.name << " (" << scenario.file.string() << ")\n";
    {
        // The inner block destroys the engine before the final reset, so statics written while it
        // is torn down are cleared too.
        ScenarioRun run(scenario, files_, trace_);
        if (std::string e = run.setUp(); !e.empty()) {
            // A header that cannot be applied counts as an invalid scenario, not as a failed one,
            // and no step runs.
            outcome = outcomeOf(scenario, Status::Invalid, e);
        } else {
            for (const ScenarioStep& step : scenario.steps) {
                run.traceStep(step);
                std::string error;
                // A throw out of game code is a fault in the game; it fails this scenario, not the whole run.
                try {
                    error = run.runStep(step);
                } catch (const std::exception& e) {
                    error = std::string("stopped by an exception: ") + e.what();
                }
                // Also runs after a failed step or an exception, so the trace includes the log
                // lines that led up to it.
                run.traceChanges();
                if (!error.empty()) {
                    // Gives, for example, "step 4 (press): no object at ...". The outcome is
                    // replaced first because describeWhere() writes into it, and that must happen
                    // while the engine still exists.
                    outcome = outcomeOf(scenario, Status::Failed,
                                        "step " + std::to_string(step.number) + " (" + step.kind + "): " + error);
                    run.describeWhere(outcome, kLastLogLines);
                    break;
                }
            }
        }
    }
    // Leave the process as it was found for whatever runs next in it.
    StaticsRegistry::instance().resetAll();
    return outcome;
}

} // namespace platform
