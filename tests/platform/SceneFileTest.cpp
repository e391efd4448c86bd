/*
 * Checks that JSON scene files turn into scenes with typed fields, resolved references and
 * callable bindings, and that bad files yield messages saying where and what is wrong. The fixture
 * owns an engine and a temporary folder; tests load stored data files or write small texts there,
 * then inspect the returned scene or the error strings. A failed load returns null, so an ASSERT
 * on the scene comes before reads through it. The static counter SfProbe::created shows whether
 * loading alone set components running. Prefab tests first make their scene live in the engine,
 * while the last two tests parse text from memory.
 */
#include "platform/data/SceneFile.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFileTestTypes.hpp"
#include "platform/Platform.hpp"
#include "platform/data/JsonReader.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Engine;
using platform::Scene;
using platform::SceneFile;
using platform::SceneObject;
using sftest::SfProbe;
using sftest::SfTarget;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// The std::string around FS_TEST_DATA lets the + join it to the literal. The closing slash
// matters: tests append a bare file name such as "full.json", and the build list test uses this
// same value as its folder.
const std::string kData = std::string(FS_TEST_DATA) + "/data/scenes/";

// Scene files written by a test, in a folder of their own.
class SceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counter is static and outlives a test. Without this reset, probes created by an
        // earlier test in the same process would break the checks that expect exactly 0, 2 or 3.
        SfProbe::created = 0;
        // Process id and test name together keep the folder apart from those of other tests and of
        // test programs running at the same time, since many tests write the same default file
        // name, scene.json.
        dir_ = fs::temp_directory_path() / ("fs-scenefile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the full path, which the tests need because error messages begin with it. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk before the
    // path is handed out. Writing the same name again replaces the earlier text.
    std::string write(const std::string& text, const std::string& name = "scene.json") {
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // With an empty name the scene takes the one its file gives, as full.json shows with "Full". A
    // name that is not empty stands for the build list's name, and a file whose "scene" key
    // differs from it is refused.
    std::unique_ptr<Scene> load(const std::string& path, std::vector<std::string>& errors,
                                const std::string& name = "") {
        return SceneFile::load(engine_, path, name, 0, errors);
    }

    Engine engine_;
    fs::path dir_;
};

// Asset and object references are compared by address with what the scene itself returns, so a
// second asset of equal content would fail. The size checks on goals and points are ASSERTs
// because the lines after them index into those vectors.
TEST_F(SceneFileTest, BuildsEveryKindOfValueAndResolvesForwardReferences) {
    std::vector<std::string> errors;
    auto scene = load(kData + "full.json", errors);
    ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
    EXPECT_EQ(scene->name(), "Full");
    EXPECT_EQ(scene->screen(), glm::vec2(800, 600));
    ASSERT_TRUE(scene->sky());
    EXPECT_EQ(scene->sky()->name, "Night");
    auto* skin = scene->asset<platform::Material>("Skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->mainTexture, "skin1");
    EXPECT_EQ(skin->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(scene->asset<platform::Texture>("skin1")) << "a material's texture joins the textures";
    auto* logo = scene->asset<platform::Texture>("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(glm::ivec2(logo->width, logo->height), glm::ivec2(256, 128));
    EXPECT_TRUE(scene->asset<platform::Font>("Arial"));
    ASSERT_TRUE(scene->prefab("Crate"));

    SceneObject* probeObject = scene->find("Probe");
    ASSERT_TRUE(probeObject);
    EXPECT_EQ(probeObject->tag(), "Player");
    EXPECT_EQ(probeObject->localPosition(), glm::vec3(1, 2, 3));
    // The default forward is +z. Turned 90 degrees about y, (0, 0, 1) becomes (1, 0, 0), and the
    // small tolerance absorbs the rounding in the rotation.
    const glm::vec3 facing = probeObject->forward(); // a quarter turn about y faces +x
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
    EXPECT_EQ(probeObject->localScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(scene->find("Canvas/Hidden")->activeSelf());

    auto* probe = probeObject->getComponent<SfProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->anchor, glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(probe->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe->tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(probe->other.get(), scene->find("Canvas/Hidden"));
    // "Target" comes after "Probe" in the file.
    EXPECT_EQ(probe->target.get(), scene->find("Target")->getComponent<SfTarget>());
    EXPECT_EQ(probe->clip, scene->asset<platform::AudioClip>("boom"));
    EXPECT_EQ(probe->material, skin);
    EXPECT_EQ(probe->texture, scene->asset<platform::Texture>("skin1"));
    EXPECT_EQ(probe->spawn, scene->prefab("Crate"));
    EXPECT_EQ(probe->mode, sftest::Mode::Escort);
    EXPECT_THAT(probe->numbers, ElementsAre(1, 2, 3));
    EXPECT_THAT(probe->weights, ElementsAre(0.5f, -2.0f, 1000.0f));
    ASSERT_EQ(probe->goals.size(), 2u);
    EXPECT_EQ(probe->goals[0].mode, sftest::Mode::Reach);
    EXPECT_EQ(probe->goals[0].count, 2);
    EXPECT_EQ(probe->goals[0].target.get(), scene->find("Target"));
    EXPECT_EQ(probe->goals[1].count, 1) << "a record keeps the defaults of what the file leaves out";
    EXPECT_EQ(probe->goals[1].target.get(), scene->find("Canvas"));
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(probe->points[1].get(), scene->find("Canvas/Fire"));
    EXPECT_EQ(probe->params.values.at("speed"), 1.5f);
    EXPECT_FALSE(probeObject->getComponent<SfTarget>()->enabled());
}

// Fires one list of six bindings and reads the results off the target. Arguments written in the
// file and the value passed by the caller meet here: Add needs a whole number from the file, while
// a float operation without one falls back to the caller's value.
TEST_F(SceneFileTest, BindingsCallTheirOperationsWithTheirArguments) {
    std::vector<std::string> errors;
    auto scene = load(kData + "full.json", errors);
    ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
    auto* fire = scene->find("Canvas/Fire")->getComponent<SfProbe>();
    ASSERT_EQ(fire->onFire.size(), 6u);
    // A description is the target's object path, a slash, the component type, a dot and the
    // operation. The ASSERT on six entries keeps this index in range.
    EXPECT_EQ(fire->onFire[1].description, "Target/SfTarget.Add");

    const platform::OpArg sliderValue = 0.75f;
    // The one slider value is offered to the whole list. The total of 4 checked below shows that
    // Add kept its file argument, and the single hit shows that an operation without an argument
    // ignores the value.
    platform::invokeAll(fire->onFire, &sliderValue);
    auto* target = scene->find("Target")->getComponent<SfTarget>();
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->total, 4);
    EXPECT_EQ(target->scaled, 0.75f) << "a float operation with no arg takes the slider's value";
    EXPECT_TRUE(target->flag);
    EXPECT_EQ(target->said, "hello");
    // Named by its base type, the component still offers its own operations.
    EXPECT_EQ(scene->find("Derived")->getComponent<sftest::SfDerived>()->pongs, 1);
}

TEST_F(SceneFileTest, NothingRunsUntilTheSceneGoesLive) {
    std::vector<std::string> errors;
    auto scene = load(kData + "full.json", errors);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->live());
    EXPECT_EQ(SfProbe::created, 0);
    // Ownership passes to the engine and the local pointer is null from here on, which is why
    // live() is read before this line. Only the counter is checked afterwards, moving from 0 to 2.
    engine_.setScene(std::move(scene));
    EXPECT_EQ(SfProbe::created, 2);
}

// Loading does not stop at the first mistake: ten separate messages are expected from one file, in
// any order, with none missing or added. The name "Broken" is passed because a clash with a name
// in the file would add an eleventh message.
TEST_F(SceneFileTest, ReportsEveryErrorOfAFileTogether) {
    std::vector<std::string> errors;
    const std::string file = kData + "broken.json";
    EXPECT_FALSE(load(file, errors, "Broken"));
    const std::string f = file + ": ";
    EXPECT_THAT(errors,
                UnorderedElementsAre(f + "unknown key \"colour\"",                              //
                                     f + "A: SfProbe.bogus: unknown field",                     //
                                     f + "A: SfProbe.clip: no clip named boom",                 //
                                     f + "A: SfProbe.count: expects a whole number, found 2.5", //
                                     f + "A: SfProbe.state: is runtime state and cannot be set in a scene file",
                                     f + "A: SfProbe.target: no object at path Nowhere", //
                                     f + "A: unknown component type \"NoSuchType\"",     //
                                     f + "A: another object of this name comes before it among its siblings",
                                     f + "B: unknown key \"colour\"", //
                                     f + "B: SfNeedy.must: is required and not set"));
    EXPECT_EQ(SfProbe::created, 0);
}

TEST_F(SceneFileTest, AFailedLoadKeepsTheCurrentSceneAndRunsNothing) {
    platform::BuildList list;
    list.folder = kData;
    // The position in this list is the number given to loadSceneNow: 0 is the broken scene and 1
    // the good one. The good one must load first so that there is a current scene to keep.
    list.scenes = {{"Broken", "broken.json"}, {"Full", "full.json"}};
    engine_.scenes().setBuildList(list);
    ASSERT_EQ(engine_.loadSceneNow(1), "");
    // Loading the full scene has already raised the counter, so the later check compares with this
    // value instead of 0. An empty string from loadSceneNow means success; a failure returns the
    // messages as text.
    const int created = SfProbe::created;
    const std::string error = engine_.loadSceneNow(0);
    EXPECT_THAT(error, HasSubstr("broken.json: B: SfNeedy.must: is required and not set"));
    EXPECT_EQ(engine_.scene().name(), "Full");
    EXPECT_EQ(SfProbe::created, created);
}

// One broken thing per file; the message must name the object path, the component and the field.
TEST_F(SceneFileTest, ErrorMessagesNameWhereAndWhat) {
    // Wraps a JSON object of fields in an otherwise valid scene. Canvas/A has the probe under test
    // and an SfTarget for bindings to call. Plain has a probe but no SfTarget, which gives the
    // "has no SfTarget" cases something to name. The clip "click" exists so that asking for a
    // material called "click" fails on the kind of asset.
    auto probe = [](const std::string& fields) {
        return R"({"assets": {"clips": ["click"]}, "objects": [{"name": "Canvas", "children": [{"name": "A",
                  "components": [{"type": "SfProbe", "fields": )" +
               fields + R"(}, {"type": "SfTarget"}]}]}, {"name": "Plain", "components": [{"type": "SfProbe"}]}]})";
    };
    // Left open on purpose: the binding, its array and the fields object are still unclosed. Each
    // use adds its remaining keys and then }]} to close all three, as in bind + "call":
    // "Explode"}]}.
    const std::string bind = R"({"onFire": [{"target": "Canvas/A", "component": "SfTarget", )";
    struct Case {
        std::string text;
        // The message without the file path and ": " in front, which the loop adds because the
        // temporary path differs from run to run.
        std::string message;
    };
    // Each text must cause exactly one error, so its other parts have to be valid. For instance,
    // the goal with the bad key "done" also sets "target" to Plain; without it, the required
    // target would be reported as a second error.
    const Case cases[] = {
        {probe(R"({"count": 1e300})"), "Canvas/A: SfProbe.count: 1e+300 does not fit a 32-bit integer"},
        {probe(R"({"count": 2.5})"), "Canvas/A: SfProbe.count: expects a whole number, found 2.5"},
        {probe(R"({"count": "3"})"), "Canvas/A: SfProbe.count: expects a whole number, found \"3\""},
        {probe(R"({"speed": -1e300})"), "Canvas/A: SfProbe.speed: -1e+300 does not fit a 32-bit float"},
        {probe(R"({"on": 1})"), "Canvas/A: SfProbe.on: expects true or false, found 1"},
        {probe(R"({"label": null})"), "Canvas/A: SfProbe.label: expects a text, found null"},
        {probe(R"({"offset": [1, 2]})"),
         "Canvas/A: SfProbe.offset: expects an array of 3 numbers, found an array of 2"},
        {probe(R"({"tint": [1, 1, "x", 1]})"), "Canvas/A: SfProbe.tint[2]: expects a number, found \"x\""},
        {probe(R"({"mode": "Fly"})"), "Canvas/A: SfProbe.mode: expects one of Kill|Reach|Escort, found \"Fly\""},
        {probe(R"({"mode": 3})"), "Canvas/A: SfProbe.mode: expects one of Kill|Reach|Escort or 0 to 2, found 3"},
        {probe(R"({"other": "Canvas/Foo"})"), "Canvas/A: SfProbe.other: no object at path Canvas/Foo"},
        {probe(R"({"other": "."})"), "Canvas/A: SfProbe.other: no object at path ."},
        {probe(R"({"target": "Plain"})"), "Canvas/A: SfProbe.target: Plain has no SfTarget"},
        {probe(R"({"clip": "boom"})"), "Canvas/A: SfProbe.clip: no clip named boom"},
        {probe(R"({"material": "click"})"), "Canvas/A: SfProbe.material: no material named click"},
        {probe(R"({"spawn": "Tank"})"), "Canvas/A: SfProbe.spawn: no prefab named Tank"},
        {probe(R"({"numbers": [1, 2.5]})"), "Canvas/A: SfProbe.numbers[1]: expects a whole number, found 2.5"},
        {probe(R"({"weights": [1, 2, "x"]})"), "Canvas/A: SfProbe.weights[2]: expects a number, found \"x\""},
        {probe(R"({"points": ["Plain", "Gone"]})"), "Canvas/A: SfProbe.points[1]: no object at path Gone"},
        {probe(R"({"goals": [{"target": "Nope"}]})"), "Canvas/A: SfProbe.goals[0].target: no object at path Nope"},
        {probe(R"({"goals": [{"count": 1}]})"), "Canvas/A: SfProbe.goals[0].target: is required and not set"},
        {probe(R"({"goals": [{"target": "Plain", "done": true}]})"),
         "Canvas/A: SfProbe.goals[0].done: is runtime state and cannot be set in a scene file"},
        {probe(R"({"goals": [{"target": "Plain", "speed": 1}]})"),
         "Canvas/A: SfProbe.goals[0].speed: unknown field of Goal"},
        {probe(R"({"params": 4})"), "Canvas/A: SfProbe.params: expects an object of numbers"},
        {probe(bind + R"("call": "Explode"}]})"), "Canvas/A: SfProbe.onFire[0]: SfTarget has no operation \"Explode\""},
        {probe(bind + R"("call": "Add", "arg": 2.5}]})"),
         "Canvas/A: SfProbe.onFire[0]: SfTarget.Add takes a whole number, found 2.5"},
        {probe(bind + R"("call": "Add"}]})"), "Canvas/A: SfProbe.onFire[0]: SfTarget.Add takes an "
                                              "argument (int): the binding needs \"arg\""},
        {probe(bind + R"("call": "Say", "arg": 5}]})"),
         "Canvas/A: SfProbe.onFire[0]: SfTarget.Say takes a text, found 5"},
        {probe(bind + R"("call": "Hit", "arg": 1}]})"), "Canvas/A: SfProbe.onFire[0]: SfTarget.Hit takes no argument"},
        {probe(bind + R"("call": "Hit", "when": 1}]})"),
         "Canvas/A: SfProbe.onFire[0]: unknown key \"when\" in a binding"},
        {probe(R"({"onFire": [{"target": "Ghost", "component": "SfTarget", "call": "Hit"}]})"),
         "Canvas/A: SfProbe.onFire[0]: no object at path Ghost"},
        {probe(R"({"onFire": [{"target": "Plain", "component": "SfTarget", "call": "Hit"}]})"),
         "Canvas/A: SfProbe.onFire[0]: Plain has no SfTarget"},
        {probe(R"({"onFire": [{"target": "Plain", "component": "Nobody", "call": "Hit"}]})"),
         "Canvas/A: SfProbe.onFire[0]: unknown component type \"Nobody\""},
        {probe(R"({"state": 1})"), "Canvas/A: SfProbe.state: is runtime state and cannot be set in a scene file"},
        {R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "colour": 1}]}]})",
         "Canvas/Play: unknown key \"colour\""},
        {R"({"objects": [{"name": "Canvas", "children": [{"name": "P"}, {"name": "P"}]}]})",
         "Canvas/P: another object of this name comes before it among its siblings"},
        {R"({"objects": [{"tag": "Enemy"}]})", "objects[0]: an object needs a \"name\""},
        {R"({"objects": [{"name": "A/B"}]})", "A/B: a name may not contain '/', which separates the parts of a path"},
        {R"({"objects": [{"name": "A", "position": [0, 1]}]})",
         "A: position: expects an array of 3 numbers, found an array of 2"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "enabled": "no"}]}]})",
         "A: SfTarget: enabled: expects true or false, found \"no\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "field": {}}]}]})",
         "A: SfTarget: unknown key \"field\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "fields": {"hits": 2}}]}]})",
         "A: SfTarget.hits: is runtime state and cannot be set in a scene file"},
        {R"({"scene": "Other"})", "scene: the file names its scene \"Other\" but the build list calls it \"T\""},
        {R"({"screen": [0, 720]})", "screen: expects a width and a height above 0"},
        {R"({"assets": {"skies": ["Dusk"]}, "sky": "Night"})", "sky: no sky named Night among assets.skies"},
        {R"({"assets": {"sounds": []}})", "assets: unknown key \"sounds\""},
        {R"({"assets": {"clips": ["a", 7]}})", "assets.clips[1]: expects a name, found 7"},
        {R"({"assets": {"textures": ["a", 7]}})",
         "assets.textures[1]: expects a name or {\"name\": ..., \"size\": [width, height]}, found 7"},
        {R"({"assets": {"textures": [{"name": "logo", "size": [256, -2]}]}})",
         "assets.textures[0].size: expects two whole numbers of pixels, 0 or more"},
        {R"({"assets": {"materials": {"Skin": {"shine": 1}}}})", "assets.materials.Skin: unknown key \"shine\""},
        {R"({"prefabs": {"Soldier": {"children": [{"name": "Gun", "components": [{"type": "SfProbe",
              "fields": {"other": "Nope"}}]}]}}})",
         "prefab Soldier/Gun: SfProbe.other: no object at path Nope"},
        {R"({"prefabs": {"Soldier": {"colour": 1}}})", "prefab Soldier: unknown key \"colour\""},
        {R"({"prefabs": {"Soldier": 3}})", "prefab Soldier: expects an object, found 3"},
    };
    // Every case overwrites the same scene.json and starts with an empty error list. The checks
    // are EXPECTs, so one wrong message does not hide the cases after it. The name "T" clashes
    // only with the text that calls its scene "Other"; the rest give no scene name.
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const std::string file = write(c.text);
        EXPECT_FALSE(load(file, errors, "T")) << c.message;
        EXPECT_THAT(errors, ElementsAre(file + ": " + c.message)) << c.text;
    }
}

// Three ways to fail before any object is looked at: text that breaks off inside an array, a file
// that was never written, and valid JSON whose top level is an array. The list is cleared in
// between so that each size check counts one load.
TEST_F(SceneFileTest, UnreadableFilesNameTheFile) {
    std::vector<std::string> errors;
    const std::string bad = write("{\"objects\": [", "bad.json");
    EXPECT_FALSE(load(bad, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(bad + ": line 1"));

    errors.clear();
    EXPECT_FALSE(load((dir_ / "missing.json").string(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("cannot read " + (dir_ / "missing.json").string()));

    errors.clear();
    EXPECT_FALSE(load(write("[1, 2]", "array.json"), errors));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("a scene file is an object")));
}

TEST_F(SceneFileTest, ObjectsNestedPastTheDepthLimitAreRefused) {
    std::string nested = R"({"name": "L"})";
    for (int i = 0; i < platform::kMaxJsonDepth; ++i) nested = R"({"name": "L", "children": [)" + nested + "]}";
    std::vector<std::string> errors;
    const std::string file = write(R"({"objects": [)" + nested + "]}");
    EXPECT_FALSE(load(file, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file + ": line 1"));
    EXPECT_THAT(errors[0], HasSubstr(std::to_string(platform::kMaxJsonDepth)));
}

class PrefabTest : public SceneFileTest {
  protected:
    // The base SetUp must run first, as it makes the folder and resets the counter. A failed
    // ASSERT in SetUp keeps the test body from running, so tests can use soldier_ without checking
    // it.
    void SetUp() override {
        SceneFileTest::SetUp();
        std::vector<std::string> errors;
        auto scene = load(kData + "prefabs.json", errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        engine_.setScene(std::move(scene));
        // Asked of the engine's scene, since the local pointer was moved from just above. The
        // prefab belongs to that scene, so soldier_ is good only while the scene stays loaded.
        soldier_ = engine_.scene().prefab("Soldier");
        ASSERT_TRUE(soldier_);
    }
    const platform::Prefab* soldier_ = nullptr;
};

TEST_F(PrefabTest, CopiesAreNamedCloneAndPickedByPosition) {
    EXPECT_EQ(SfProbe::created, 0) << "checking a prefab at load runs nothing";
    SceneObject* copies[3];
    // The quaternion is written w first, so (1, 0, 0, 0) is no rotation. The x positions 0, 1 and
    // 2 tell the copies apart, as all three share one name.
    for (int i = 0; i < 3; ++i)
        copies[i] = engine_.instantiate(*soldier_, glm::vec3(static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(SfProbe::created, 3) << "an active copy is created at once";
    for (auto* c : copies) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name(), "Soldier(Clone)");
    }
    EXPECT_EQ(engine_.scene().find("Soldier(Clone)"), copies[0]);
    // The number in brackets counts from 0 among siblings of the same name, so [2] is the third
    // copy; without brackets a path gives the first. The next check shows that a path can go on
    // below an indexed part.
    EXPECT_EQ(engine_.scene().find("Soldier(Clone)[2]"), copies[2]);
    EXPECT_EQ(engine_.scene().find("Soldier(Clone)[2]/Body/Head"), copies[2]->find("Body/Head"));
    EXPECT_EQ(engine_.scene().countWithTag("Enemy"), 3u);
    EXPECT_EQ(copies[2]->localPosition(), glm::vec3(2, 0, 0));
}

// Two copies are made and the second is inspected, because a lookup that took the first match in
// the scene would land in the first copy and go unnoticed with only one. Firing the second's
// bindings must leave the first's hit count at 0.
TEST_F(PrefabTest, ReferencesInsideACopyPointIntoThatCopy) {
    SceneObject* first = engine_.instantiate(*soldier_, glm::vec3(0), glm::quat(1, 0, 0, 0));
    SceneObject* second = engine_.instantiate(*soldier_, glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    auto* probe = second->getComponent<SfProbe>();
    // Inside a prefab "." names the root of the copy. In a scene's own objects the same text is an
    // error, as the table of messages above shows.
    EXPECT_EQ(probe->other.get(), second) << "\".\" is the copy's root";
    EXPECT_EQ(probe->target.get(), second->find("Body")->getComponent<SfTarget>());
    ASSERT_EQ(probe->points.size(), 3u);
    EXPECT_EQ(probe->points[1].get(), second->find("Body/Head"));
    EXPECT_EQ(probe->points[2].get(), engine_.scene().find("Base")) << "a full path reaches the scene";
    EXPECT_EQ(probe->spawn, soldier_);
    platform::invokeAll(probe->onFire);
    EXPECT_EQ(second->find("Body")->getComponent<SfTarget>()->hits, 1);
    EXPECT_EQ(first->find("Body")->getComponent<SfTarget>()->hits, 0);
}

// Unlike instantiate, buildPrefab leaves the copy outside the scene: it has no scene and no
// parent, the counter stays at 0, and the scene still has just the one root it was loaded with.
TEST_F(PrefabTest, BuildPrefabMakesADetachedCopyThatRunsNothing) {
    std::vector<std::string> errors;
    auto copy = SceneFile::buildPrefab(engine_.scene(), *soldier_, errors);
    ASSERT_TRUE(copy) << ::testing::PrintToString(errors);
    EXPECT_EQ(copy->scene(), nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(SfProbe::created, 0);
    EXPECT_EQ(engine_.scene().roots().size(), 1u);
}

TEST(SceneFileText, AKeyGivenTwiceIsAnErrorNamingItAndItsLine) {
    platform::Engine engine;
    std::vector<std::string> errors;
    // Column 17 of the second line is the opening quote of the second "name": two spaces, then
    // {"name": "A", and a space fill columns 1 to 16. Lines and columns both count from 1.
    const char* text = "{\"objects\": [\n  {\"name\": \"A\", \"name\": \"B\"}\n]}";
    EXPECT_EQ(platform::SceneFile::loadText(engine, text, "twice.json", "", 0, errors), nullptr);
    EXPECT_EQ(errors,
              std::vector<std::string>{"twice.json: line 2, column 17: the key \"name\" is given twice in one object"});
}

TEST(SceneFileText, AFileOfNothingButBadObjectsStopsAfterAHundredErrors) {
    std::string text = R"({"objects": [)";
    // Every {} lacks a name and is worth one error, so the 200000 objects would give as many
    // messages. The list must instead end at 101 entries: 100 errors at indices 0 to 99, then the
    // notice at index 100.
    for (int i = 0; i < 200000; ++i) text += i ? ",{}" : "{}";
    text += "]}";
    platform::Engine engine;
    std::vector<std::string> errors;
    EXPECT_EQ(platform::SceneFile::loadText(engine, text, "many.json", "", 0, errors), nullptr);
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[0], "many.json: objects[0]: an object needs a \"name\"");
    EXPECT_EQ(errors[100], "many.json: more than 100 errors; the rest of the file is not checked");
}

} // namespace
