/*
 * Checks the conversion between component fields and JSON against a live scene: reading a field,
 * writing it, refusing a bad value with a reason, and looking a field up by name. The fixture
 * loads a scene file into an engine and keeps two probes, one filled from the file and one added
 * afterwards in code. Tests find a field by name, pass its reference to the converters and compare
 * the JSON or the error text. Object references travel as paths, which a context resolves from the
 * scene or, inside a prefab, from the prefab's root first.
 */
#include "platform/data/FieldJson.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFileTestTypes.hpp"
#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"

namespace {

using nlohmann::json;
using platform::FieldContext;
using platform::fieldToJson;
using platform::findField;
using platform::setFieldFromJson;
using sftest::SfProbe;

// The scenario runner's view: fields of a live scene read and written by name.
class FieldJsonTest : public ::testing::Test {
  protected:
    // A failed load ends here with the loader's messages, and GoogleTest then skips the test body,
    // so no test meets the null probes.
    void SetUp() override {
        std::vector<std::string> errors;
        auto scene =
            platform::SceneFile::load(engine_, std::string(FS_TEST_DATA) + "/data/scenes/full.json", "Full", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        // The engine takes ownership of the scene; the raw pointers below stay usable because
        // engine_ lives as long as the fixture.
        engine_.setScene(std::move(scene));
        probe_ = engine_.scene().find("Probe")->getComponent<SfProbe>();
        // This probe was not in the scene file, so what the write tests read from it comes from
        // their own writes or its defaults.
        fresh_ = engine_.scene().find("Target")->addComponent<SfProbe>();
        ctx_.scene = &engine_.scene();
    }
    // An unknown name is reported and gives an empty reference instead of stopping the test, so
    // the failure message carries the name.
    platform::FieldRef field(SfProbe& c, const char* name) {
        auto found = findField(c, name);
        EXPECT_TRUE(found) << name;
        return found ? found->ref : platform::FieldRef{};
    }

    platform::Engine engine_;
    SfProbe* probe_ = nullptr;
    SfProbe* fresh_ = nullptr;
    FieldContext ctx_;
};

TEST_F(FieldJsonTest, ReadsFieldsInTheirSceneFileForm) {
    // The JSON comparison is exact: 0.1 must come back as 0.1, not as a float widened to
    // 0.10000000149. References read as a path from a scene root, assets and enum values as their
    // names.
    const std::pair<const char*, json> cases[] = {
        {"count", 7},
        {"speed", 2.5},
        {"tint", {0.1, 0.2, 0.3, 0.4}},
        {"other", "Canvas/Hidden"},
        {"target", "Target"},
        {"clip", "boom"},
        {"material", "Skin"},
        {"spawn", "Crate"},
        {"mode", "Escort"},
        {"goals", json::parse(R"([{"mode": "Reach", "count": 2, "target": "Target", "done": false},
                                  {"mode": "Kill", "count": 1, "target": "Canvas", "done": false}])")},
        {"points", {"Target", "Canvas/Fire"}},
        {"params", json::parse(R"({"speed": 1.5})")},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(fieldToJson(field(*probe_, name)), expected) << name;

    auto* fire = engine_.scene().find("Canvas/Fire")->getComponent<SfProbe>();
    // A bound call reads as object path, component and method. The same probe has no object or
    // clip set, and both read as null.
    EXPECT_EQ(fieldToJson(field(*fire, "onFire"))[0], "Target/SfTarget.Hit");
    EXPECT_EQ(fieldToJson(field(*fire, "other")), nullptr);
    EXPECT_EQ(fieldToJson(field(*fire, "clip")), nullptr);
}

TEST_F(FieldJsonTest, WhatIsWrittenReadsBackTheSame) {
    const std::pair<const char*, json> cases[] = {
        {"count", -12},
        {"speed", 0.3},
        {"on", true},
        {"label", "<size=35>{0}%</size>"},
        {"anchor", {0, 1}},
        {"offset", {1.5, -2, 3}},
        {"other", "Canvas/Fire"},
        {"other", nullptr},
        {"target", "Target"},
        {"texture", "lock"},
        {"spawn", nullptr},
        {"mode", "Reach"},
        {"numbers", json::array()},
        {"points", {"Probe", "Canvas"}},
    };
    // Rows run in order on one probe: "other" is first set to an object and then to null, which
    // shows that null clears a reference already held.
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(setFieldFromJson(field(*fresh_, name), value, ctx_), "") << name;
        EXPECT_EQ(fieldToJson(field(*fresh_, name)), value) << name;
    }
    // Numbers for enums, and runtime fields (a scenario may set them, a scene file may not).
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "mode"), 2, ctx_), "");
    EXPECT_EQ(fieldToJson(field(*fresh_, "mode")), "Escort");
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "state"), 9, ctx_), "");
    EXPECT_EQ(fresh_->state, 9);
    // The goal names two of its keys and leaves out mode and count, which is accepted.
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "goals"), json::parse(R"([{"target": "Probe", "done": true}])"), ctx_),
              "");
    EXPECT_TRUE(fresh_->goals.at(0).done);
}

TEST_F(FieldJsonTest, ABadValueLeavesTheFieldAndSaysWhy) {
    // A starting value other than the default makes it visible if a refused write changes the
    // field.
    fresh_->count = 5;
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "count"), 2.5, ctx_), "expects a whole number, found 2.5");
    // 1e300 is a whole number, so it is refused for its range and gets a different reason than
    // 2.5.
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "count"), 1e300, ctx_), "1e+300 does not fit a 32-bit integer");
    EXPECT_EQ(fresh_->count, 5);
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "target"), "Canvas/Fire", ctx_), "Canvas/Fire has no SfTarget");
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "clip"), "bang", ctx_), "no clip named bang");
    // Several problems inside one value come back together.
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "numbers"), json::parse("[1, 2.5, true]"), ctx_),
              "[1]: expects a whole number, found 2.5; [2]: expects a whole number, found true");
}

TEST_F(FieldJsonTest, FindsFieldsByNameWithTheirKind) {
    auto state = findField(*fresh_, "state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->kind, platform::FieldKind::Runtime);
    EXPECT_EQ(findField(*fresh_, "count")->kind, platform::FieldKind::Scene);
    // Names are matched with their case.
    EXPECT_FALSE(findField(*fresh_, "Count"));
    EXPECT_EQ(platform::fieldTypeName(findField(*fresh_, "mode")->ref), "enum(Kill|Reach|Escort)");
}

TEST_F(FieldJsonTest, InsideAPrefabPathsStartAtItsRoot) {
    // The copy is not added to the scene, and its child shares the name of the scene root "Probe",
    // so the first write shows which one is searched first.
    auto copy = std::make_shared<platform::SceneObject>("Copy");
    auto* body = copy->addChild(std::make_shared<platform::SceneObject>("Probe"));
    FieldContext inside{&engine_.scene(), copy.get()};
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "other"), "Probe", inside), "");
    EXPECT_EQ(fresh_->other.get(), body) << "the prefab's own child wins over the scene's root of that name";
    // A single dot stands for the prefab's root itself.
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "other"), ".", inside), "");
    EXPECT_EQ(fresh_->other.get(), copy.get());
    // The copy has no Canvas, so the path falls through to the scene.
    EXPECT_EQ(setFieldFromJson(field(*fresh_, "other"), "Canvas/Fire", inside), "");
    EXPECT_EQ(fresh_->other.get(), engine_.scene().find("Canvas/Fire"));
}

} // namespace
