// Audio sources: the play record the scenario audio check reads, play on awake, and how long a
// sound lasts.

#include <memory>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/audio/AudioSource.hpp"

namespace audiotest {

using namespace platform;

class AudioSourceTest : public ::testing::Test {
  protected:
    // No step is taken here. The speaker stays silent until a test plays it, so the play counts
    // start at 0.
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Audio", -1);
        click = static_cast<AudioClip*>(scene->addAsset(AssetKind::Clip, "click"));
        music = static_cast<AudioClip*>(scene->addAsset(AssetKind::Clip, "music"));
        music->length = 2.0f;
        auto object = std::make_shared<SceneObject>("Speaker");
        source = object->addComponent<AudioSource>();
        source->clip = music;
        speaker = scene->addRoot(object);
        // Taken before the move, which leaves the local pointer empty. Tests use it to add objects
        // to the live scene.
        scene_ = scene.get();
        engine.setScene(std::move(scene));
    }

    // Steps are in real seconds, so this moves sound on even when the time scale is 0.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) engine.step(0.1);
    }

    Engine engine;
    Scene* scene_ = nullptr;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
    AudioClip* click = nullptr;
    AudioClip* music = nullptr;
};

// The record keeps plays and one-shots together in call order, so index 2 is the second click, the
// one at half volume.
TEST_F(AudioSourceTest, CountsPlaysAndOneShotsByClip) {
    source->play();
    source->playOneShot(click);
    source->playOneShot(click, 0.5f);
    EXPECT_EQ(source->playCount("music"), 1);
    EXPECT_EQ(source->playCount("click"), 2);
    EXPECT_EQ(source->playCount("boom"), 0);
    ASSERT_EQ(source->played().size(), 3u);
    EXPECT_TRUE(source->played()[2].oneShot);
    EXPECT_FLOAT_EQ(source->played()[2].volume, 0.5f);

    source->playOneShot(nullptr);
    EXPECT_EQ(engine.log().lines().back(), "Speaker: playOneShot without a clip; nothing played");
    // Refused plays are logged but not recorded, which is why the count stays at 2.
    speaker->setActive(false);
    source->playOneShot(click);
    EXPECT_EQ(source->playCount("click"), 2) << "an inactive source plays nothing";
    EXPECT_EQ(engine.log().lines().back(), "Speaker: cannot play a disabled audio source");
}

TEST_F(AudioSourceTest, PlayOnAwakeEveryTimeItComesOn) {
    auto object = std::make_shared<SceneObject>("Radio");
    // Switched off before it joins the live scene, otherwise it would play on being added and the
    // first count would be 1.
    object->setActive(false);
    auto* radio = object->addComponent<AudioSource>();
    radio->clip = music;
    radio->playOnAwake = true;
    SceneObject* added = scene_->addRoot(object);
    EXPECT_EQ(radio->playCount("music"), 0);
    added->setActive(true);
    EXPECT_EQ(radio->playCount("music"), 1);
    EXPECT_TRUE(radio->isPlaying());
    // Disabling ends the sound, and enabling starts a new play instead of resuming the old one, so
    // the count goes to 2.
    radio->setEnabled(false);
    EXPECT_FALSE(radio->isPlaying());
    radio->setEnabled(true);
    EXPECT_EQ(radio->playCount("music"), 2);
    EXPECT_EQ(source->playCount(), 0) << "playOnAwake is off by default";
}

TEST_F(AudioSourceTest, SoundLastsItsLengthOverPitchInRealTime) {
    engine.clock().setTimeScale(0.0f); // a stopped clock does not pause sound
    source->pitch = 2.0f;
    source->play(); // 2 s at double speed: 1 s
    // The sound lasts 2 / 2 = 1 s: still on at 0.9 s, over at 1.1 s.
    run(0.9);
    EXPECT_TRUE(source->isPlaying());
    run(0.2);
    EXPECT_FALSE(source->isPlaying());

    source->playOneShot(click); // 1 s clip at pitch 2
    // The one-shot lasts 1 / 2 = 0.5 s, so at 0.3 s it is stop that silences it, not its own end.
    run(0.3);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot counts as playing";
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Five passes of 1 s each would fit in this wait, so only looping keeps it playing.
    run(5.0);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace audiotest
