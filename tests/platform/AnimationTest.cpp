// Legacy animation (play, cross-fade, queued play, state speed, clips that move their object) and
// animator parameters.

#include <memory>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/animation/Animator.hpp"

namespace animtest {

using namespace platform;

class AnimationTest : public ::testing::Test {
  protected:
    // The first clip in the list starts by itself, so after the single step every test begins with
    // "Idle" already playing.
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Anim", -1);
        auto object = std::make_shared<SceneObject>("Soldier");
        anim = object->addComponent<Animation>();
        anim->clips = {"Idle", "Run", "died"};
        animator = object->addComponent<Animator>();
        EXPECT_EQ(animator->parameters.fromJson(nlohmann::json::parse(
                      R"({"AnimNum": {"int": 0}, "Speed": {"float": 0.5}, "Open": {"bool": false}})")),
                  "");
        scene->addRoot(object);
        engine.setScene(std::move(scene));
        engine.step();
    }

    // Adding a half before the cast rounds to the nearest step, so 0.4 s gives 4 steps even if the
    // product lands just under 4.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) engine.step(0.1);
    }

    Engine engine;
    // Borrowed pointers: the object belongs to the scene, which SetUp hands over to the engine.
    Animation* anim = nullptr;
    Animator* animator = nullptr;
};

// Follows one timeline, so the waits add up: "Run" starts at 0 s, its fade is over by 0.4 s and
// its 1 s length by 1.2 s. Changing one wait shifts what the later checks see.
TEST_F(AnimationTest, PlayCrossFadeAndQueue) {
    EXPECT_TRUE(anim->isPlaying("Idle")) << "the first clip plays automatically";
    anim->crossFade("Run", 0.3f);
    EXPECT_TRUE(anim->isPlaying("Run"));
    EXPECT_TRUE(anim->isPlaying("Idle")) << "fading out, not cut";
    // No step runs between these calls, so the fade has not moved on and both clips are still
    // playing when the count is checked.
    for (int i = 0; i < 5; ++i) anim->crossFade("Run", 0.3f); // every frame while running
    EXPECT_EQ(anim->playCount("Run"), 1) << "cross-fading to a clip that plays does not restart it";
    // 0.4 s outlasts the 0.3 s fade, after which the outgoing clip no longer counts as playing.
    run(0.4);
    EXPECT_FALSE(anim->isPlaying("Idle"));
    EXPECT_EQ(anim->current(), "Run");

    anim->playQueued("Idle");
    EXPECT_FALSE(anim->isPlaying("Idle")) << "queued behind Run";
    run(0.8); // Run (1 s) began 0.4 s ago
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_FALSE(anim->isPlaying("Run"));

    anim->play("died");
    EXPECT_TRUE(anim->isPlaying("died"));
    EXPECT_FALSE(anim->isPlaying("Idle")) << "play stops the others at once";
    // An unknown clip name costs one log line and leaves the playing clip alone, so the
    // stop-the-others part of play must not run before the name is found.
    anim->play("Jump");
    EXPECT_EQ(engine.log().lines().back(), "Soldier: Animation has no clip \"Jump\" to play");
    EXPECT_TRUE(anim->isPlaying("died"));
}

// Clip time is game time multiplied by the state's speed. At 0.3, 3.0 s reaches 0.9 s of the clip
// and 3.5 s reaches 1.05 s, just past its end.
TEST_F(AnimationTest, StateSpeedStretchesAClip) {
    anim->setSpeed("died", 0.3f);
    EXPECT_FLOAT_EQ(anim->speed("died"), 0.3f);
    anim->play("died");
    run(3.0); // 0.9 s of a 1 s clip
    EXPECT_TRUE(anim->isPlaying("died"));
    run(0.5);
    EXPECT_FALSE(anim->isPlaying("died"));
    // Without a name the question covers all clips: the automatic first clip does not come back
    // once another one has run out.
    EXPECT_FALSE(anim->isPlaying());

    // With the scale at 0, fifty steps add no game time, so a 1 s clip cannot end.
    engine.clock().setTimeScale(0.0f);
    anim->play("Run");
    run(5.0);
    EXPECT_TRUE(anim->isPlaying("Run")) << "animation counts game time";
}

TEST_F(AnimationTest, AnimatorParametersKeepTheirKind) {
    animator->setInteger("AnimNum", 3);
    animator->setFloat("Speed", 2.5f);
    animator->setBool("Open", true);
    EXPECT_EQ(animator->getInteger("AnimNum"), 3);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator->getBool("Open"));
    EXPECT_EQ(animator->setCount("AnimNum"), 1);

    // Later checks count from here, because the log may already hold lines from the set-up.
    const auto before = engine.log().lines().size();
    animator->setFloat("AnimNum", 1.0f); // wrong kind
    animator->setFloat("AnimNum", 1.0f);
    // The setter logs the missing name. The getter below asks for the same name and returns false
    // without a further line, or the count would be three.
    animator->setBool("Missing", true);
    EXPECT_EQ(animator->getInteger("AnimNum"), 3);
    EXPECT_FALSE(animator->getBool("Missing"));
    ASSERT_EQ(engine.log().lines().size(), before + 2) << "one line per name, not per call";
    EXPECT_EQ(engine.log().lines()[before],
              "Soldier: Animator parameter \"AnimNum\" is a int, not a float; nothing done");
    EXPECT_EQ(engine.log().lines()[before + 1], "Soldier: Animator has no parameter \"Missing\"; nothing done");
    // Writing the parameters out also shows that the refused float left "AnimNum" at 3 and that
    // each value kept the kind it was declared with.
    EXPECT_EQ(animator->parameters.toJson(),
              nlohmann::json::parse(R"({"AnimNum": {"int": 3}, "Speed": {"float": 2.5}, "Open": {"bool": true}})"));
}

// fromJson returns an empty string on success and otherwise a message naming the parameter. The
// 1e300 case is a valid JSON number, but lies far above the largest float, about 3.4e38.
TEST(AnimatorParametersJson, NamesWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"A": {"int": 1.5}})", "parameter \"A\": 1.5 is not a whole number"},
        {R"({"A": {"float": 1e300}})", "parameter \"A\": 1e+300 does not fit a 32-bit float"},
        {R"({"A": {"bool": 1}})", "parameter \"A\": expected true or false"},
        {R"({"A": {"trigger": true}})", "parameter \"A\": \"trigger\" is not a kind (float, bool or int)"},
        {R"({"A": {"int": 1, "float": 2}})",
         "parameter \"A\": expected one of {\"float\": x}, {\"bool\": b}, {\"int\": n}"},
        {R"([])", "expected {\"name\": {\"float\": x} | {\"bool\": b} | {\"int\": n}, ...}"},
    };
    for (const auto& c : bad) {
        AnimatorParameters p;
        // Gives the failed read something to lose: a reader that cleared the list first, or added
        // entries before finding the error, would change the size from 1.
        p.declare("Kept", AnimatorParameters::Kind::Int);
        EXPECT_EQ(p.fromJson(nlohmann::json::parse(c.json)), c.error) << c.json;
        EXPECT_EQ(p.list.size(), 1u) << "nothing changes on an error: " << c.json;
    }
}

// Keys are in the parent's space, so the road's x of 100 shows in position() but not in
// localPosition(). Position and rotation are blended separately, each between the keys that carry
// it.
TEST(AnimationKeysTest, KeyedClipMovesItsObjectAndEndsAtItsLastKey) {
    Engine engine;
    auto scene = std::make_unique<Scene>(engine, "Keys", -1);
    auto parent = std::make_shared<SceneObject>("Road");
    parent->setLocalPosition({100.0f, 0.0f, 0.0f});
    auto truck = std::make_shared<SceneObject>("Truck");
    auto* anim = truck->addComponent<Animation>();
    anim->clips = {"arrive", "idle"};
    ASSERT_EQ(anim->keys.fromJson(nlohmann::json::parse(R"({"arrive": [
        {"time": 0, "position": [0, 0, -10], "rotation": [0, 0, 0]},
        {"time": 2, "position": [0, 0, 10]},
        {"time": 4, "position": [10, 0, 10], "rotation": [0, 90, 0]}]})")),
              "");
    parent->addChild(truck);
    scene->addRoot(parent);
    engine.setScene(std::move(scene));
    SceneObject* t = engine.scene().find("Road/Truck");
    // No step has run yet, so going live is enough to put the truck at its first key.
    EXPECT_EQ(t->position(), glm::vec3(100, 0, -10)) << "placed at its first key when it starts playing";

    auto run = [&](int tenths) {
        for (int i = 0; i < tenths; ++i) engine.step(0.1);
    };
    // At 1 s, z is half of the way from -10 to 10, which is 0. The key at 2 s has no rotation, so
    // the turn runs from 0 s to 4 s and has reached 90 / 4 = 22.5 degrees.
    run(10);
    EXPECT_NEAR(t->localPosition().z, 0.0f, 1e-4f) << "halfway between the first two keys, in the parent's space";
    EXPECT_NEAR(t->position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(t->localEulerAngles().y, 22.5f, 1e-2f) << "rotation keys 0 and 4 s apart: a quarter of the turn";
    // Now at 3 s, halfway between the keys at 2 s and 4 s, so x is 5.
    run(20);
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(anim->isPlaying("arrive")) << "it lasts until its last key, not clipLength";
    // This goes on to 4.5 s, past the last key. The position is compared exactly because the clip
    // must finish on the key itself, not on the last blend before it.
    run(15);
    EXPECT_FALSE(anim->isPlaying("arrive"));
    EXPECT_EQ(t->localPosition(), glm::vec3(10, 0, 10)) << "ends exactly on its last key";
    EXPECT_NEAR(t->forward().x, 1.0f, 1e-4f) << "turned to face +x";

    // A clip without keys moves nothing; game time stopped moves nothing either.
    anim->play("idle");
    run(5);
    EXPECT_EQ(t->localPosition(), glm::vec3(10, 0, 10));
    anim->play("arrive");
    // Restarting puts the truck back at its first key even though game time stands still, and the
    // ten steps then leave it there.
    engine.clock().setTimeScale(0.0f);
    run(10);
    EXPECT_EQ(t->localPosition(), glm::vec3(0, 0, -10));
}

// Each message names the clip and the key's index from 0. In the last case both keys are at time
// 1: equal times are refused as well as falling ones, so two neighbouring keys always have a span
// to blend over.
TEST(AnimationKeysTest, BadKeysAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([1, 2])", R"(expected {"clip": [{"time": t, "position": [x, y, z]}, ...], ...})"},
        {R"({"a": []})", R"(clip "a": expected a list of one key or more)"},
        {R"({"a": [{"position": [0, 0, 0]}]})", R"(clip "a": key 0: needs a time)"},
        {R"({"a": [{"time": 1}]})", R"(clip "a": key 0: needs a position, a rotation or both)"},
        {R"({"a": [{"time": -1, "position": [0, 0, 0]}]})",
         R"(clip "a": key 0: time: expected a number of seconds, 0 or more)"},
        {R"({"a": [{"time": 0, "position": [0, 0]}]})", R"(clip "a": key 0: position: expected [x, y, z])"},
        {R"({"a": [{"time": 0, "speed": 2}]})", R"(clip "a": key 0: unknown key "speed" (time, position, rotation))"},
        {R"({"a": [{"time": 1, "position": [0, 0, 0]}, {"time": 1, "rotation": [0, 0, 0]}]})",
         R"(clip "a": key 1: its time must be later than the key before it)"},
    };
    for (const auto& c : cases) {
        AnimationKeys keys;
        // Loads one good track first, so a refused read can be seen to leave it in place.
        ASSERT_EQ(keys.fromJson(nlohmann::json::parse(R"({"ok": [{"time": 0, "position": [1, 2, 3]}]})")), "");
        EXPECT_EQ(keys.fromJson(nlohmann::json::parse(c.json)), c.error) << c.json;
        ASSERT_EQ(keys.tracks.size(), 1u) << "nothing changes on an error";
    }
}

} // namespace animtest
