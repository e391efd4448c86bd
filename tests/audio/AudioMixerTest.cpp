// The mixer between the audio sources and the device: when a sound starts in the mixed stream,
// how the source's volume, pitch, loop, stop, activity and place reach it, a clip without a sound,
// and the WAV file the window writes of it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/CoreTestSupport.hpp"
#include "SoundSearch.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/audio/WavWriter.hpp"
#include "platform/packages/SniperGun.hpp"

namespace audiotest {

using namespace platform;

// Plays sounds through a live engine and compares the mixed stream with the raw samples the
// synthesizer makes for the same clip name. The fixture puts one speaker in the scene, switches
// the mixer on and goes live; run() then steps the engine and gathers the blocks, and level()
// measures loudness over a time range of them. Times count from the last clear(), which empties
// what was gathered but leaves the mixer's voices playing. The ranges assume 60 steps to a second.
std::vector<float> made(std::string_view name) {
    std::vector<float> s;
    bool loops = false;
    EXPECT_TRUE(Synth::make(name, s, loops)) << name;
    return s;
}

class AudioMixerTest : public coretest::CoreTest {
  protected:
    AudioMixerTest() {
        for (const char* name : {"gunfire", "gameplay_music", "click", "no_such_sound"})
            clips[name] = static_cast<AudioClip*>(scene->addAsset(AssetKind::Clip, name));
        camera = object("Main Camera");
        camera->setTag("MainCamera");
        speakerObject = object("Speaker");
        speaker = speakerObject->addComponent<AudioSource>();
        // With no spatial blend the speaker's place does not change its level, so a test can
        // measure the left channel alone.
        speaker->spatialBlend = 0.0f;
        clock = recorder(object("Clock"), "clock");
        clock->logTicks = false;
        mixer = &engine.service<AudioMixer>();
        mixer->enable();
        goLive();
    }

    // Runs frames, keeping what was mixed, left and right apart.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            // Each step leaves its own block, so it is read before the next step; otherwise the
            // gathered stream would have holes.
            const auto block = mixer->block();
            all.insert(all.end(), block.begin(), block.end());
            // Left samples sit at even indices and right ones at odd. Dividing by 32767 brings
            // them to the scale of the synthesizer's floats: 16384 becomes about 0.5.
            for (std::size_t j = 0; j < block.size(); j += 2) {
                left.push_back(static_cast<float>(block[j]) / 32767.0f);
                right.push_back(static_cast<float>(block[j + 1]) / 32767.0f);
            }
        }
    }
    // Seconds become sample indices: 0.1 to 0.5 covers samples 4800 to 23999 at 48000 a second.
    // The range is cut to what was gathered and an empty one measures 0.0, so a check for silence
    // needs enough frames run before it.
    double level(double from, double to, const std::vector<float>& channel) const {
        return soundsearch::rms(channel, static_cast<std::size_t>(from * AudioMixer::kRate),
                                static_cast<std::size_t>(to * AudioMixer::kRate));
    }
    double level(double from, double to) const { return level(from, to, left); }
    void clear() { left.clear(), right.clear(), all.clear(); }

    std::map<std::string, AudioClip*> clips;
    SceneObject* camera = nullptr;
    SceneObject* speakerObject = nullptr;
    AudioSource* speaker = nullptr;
    coretest::Recorder* clock = nullptr;
    AudioMixer* mixer = nullptr;
    std::vector<float> left, right;
    std::vector<std::int16_t> all;
};

TEST_F(AudioMixerTest, AShotStartsInTheStreamAtTheTimeOfTheFrameThatFiredIt) {
    // The gun sounds its report by itself when it takes a round: here, in the 30th frame's tick.
    SceneObject* gunObject = object("Gun");
    auto* gun = gunObject->addComponent<SniperGun>();
    double firedAt = -1.0;
    clock->atTick = [&](coretest::Recorder& r) {
        if (r.clock().frameCount() == 30) {
            firedAt = r.clock().unscaledTime();
            gun->spend();
        }
    };
    run(90);
    ASSERT_GT(firedAt, 0.0);

    const std::vector<float> shot = made("gunfire");
    // The search compares the first 1200 samples, 25 ms at 48000 a second, and takes starts within
    // a quarter second of an earlier one for the same sound.
    const auto starts = soundsearch::findStarts(left, shot, 1200, AudioMixer::kRate / 4);
    ASSERT_EQ(starts.size(), 1u) << "one shot, one burst";
    // Exact to the sample: a shot fired at 0.5 s has to start at index 24000.
    EXPECT_EQ(starts[0], static_cast<std::size_t>(std::llround(firedAt * AudioMixer::kRate)));
    EXPECT_LT(level(0.1, firedAt), 1e-4) << "silence before it";
    EXPECT_GT(level(firedAt, firedAt + 0.05), 0.2) << "a sharp, loud start";
    EXPECT_LT(level(firedAt + 0.4, firedAt + 0.5), level(firedAt, firedAt + 0.05) / 10.0) << "then a decay";
    EXPECT_EQ(mixer->voices(), 0u) << "a finished one-shot leaves the pool";
    EXPECT_EQ(mixer->framesMixed(), static_cast<std::int64_t>(left.size()));
}

TEST_F(AudioMixerTest, VolumeAndPitchAreReadAsTheSourceHasThemAndLoopsGoOnUntilStopped) {
    speaker->clip = clips["gameplay_music"];
    speaker->loop = true;
    speaker->play();
    run(60);
    speaker->volume = 0.25f;
    run(60);
    const double quarter = level(1.1, 2.0);
    // The same stretch of the tune again, at full volume.
    clear();
    speaker->volume = 1.0f;
    // Playing again starts the tune from its beginning, so 1.1 to 2.0 s covers the same notes as
    // before and the ratio depends on the volume alone.
    speaker->play();
    run(120);
    EXPECT_NEAR(quarter / level(1.1, 2.0), 0.25, 0.005);

    // A loop outlasts its sound (the tune is under ten seconds); stop ends it at once.
    run(600);
    // The 120 frames before and these 600 make 12 s since the clear, so this range lies past the
    // end of the tune's first pass.
    EXPECT_GT(level(10.0, 11.0), 0.01);
    speaker->stop();
    clear();
    run(2);
    // Two frames give about 0.033 s, enough to fill the range. The comparison is exact, so even a
    // short fade after stop() would fail it.
    EXPECT_EQ(level(0.0, 0.03), 0.0);
    EXPECT_EQ(mixer->voices(), 0u);

    // Pitch 2 plays a one-shot in half the time.
    const double length = static_cast<double>(made("gunfire").size()) / AudioMixer::kRate;
    speaker->pitch = 2.0f;
    speaker->playOneShot(clips["gunfire"]);
    clear();
    run(60);
    EXPECT_GT(level(length / 2 - 0.05, length / 2 - 0.02), 0.0);
    EXPECT_EQ(level(length / 2 + 0.02, 1.0), 0.0);
}

TEST_F(AudioMixerTest, AnInactiveSourceIsHeldSilentAndGoingAwayTakesItsVoices) {
    speaker->clip = clips["gameplay_music"];
    speaker->loop = true;
    speaker->play();
    speakerObject->setActive(false);
    run(10);
    EXPECT_EQ(level(0.0, 0.15), 0.0);
    // The voice keeps its place in the pool while its source is inactive, so the tune is heard
    // again below without another play().
    EXPECT_EQ(mixer->voices(), 1u);
    speakerObject->setActive(true);
    run(10);
    EXPECT_GT(level(0.17, 0.3), 0.01);
    engine.destroy(speakerObject);
    run(2);
    EXPECT_EQ(mixer->voices(), 0u) << "no voice outlives its source";
}

TEST_F(AudioMixerTest, APositionedSourceIsSofterFartherAwayAndLouderInTheNearEar) {
    struct Case {
        float blend;
        glm::vec3 at;
        // Softer means that even the louder channel stays under 90% of the clip's own level;
        // rightLouder means the right is over 1.5 times the left.
        bool softer, rightLouder;
    };
    const Case cases[] = {
        {0.0f, {40.0f, 0.0f, 0.0f}, false, false}, // plain stereo: where it is does not matter
        {1.0f, {0.0f, 0.0f, 3.0f}, false, false},  // close in front
        {1.0f, {40.0f, 0.0f, 0.0f}, true, true},   // off to the right
        {1.0f, {-40.0f, 0.0f, 0.0f}, true, false}, // off to the left
    };
    const std::vector<float> shot = made("gunfire");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at x " << c.at.x << " z " << c.at.z);
        speaker->spatialBlend = c.blend;
        speakerObject->setPosition(c.at);
        clear();
        speaker->playOneShot(clips["gunfire"]);
        run(20);
        const double l = level(0.0, 0.3, left), r = level(0.0, 0.3, right);
        const double alone = soundsearch::rms(shot, 0, static_cast<std::size_t>(0.3 * AudioMixer::kRate));
        EXPECT_EQ(std::max(l, r) < alone * 0.9, c.softer);
        EXPECT_EQ(r > l * 1.5, c.rightLouder);
        if (!c.softer) {
            EXPECT_NEAR(l, r, 1e-3);
        }
    }
}

TEST_F(AudioMixerTest, AClipWithoutASoundIsSilentAndSaidOnce) {
    speaker->playOneShot(clips["no_such_sound"]);
    speaker->clip = clips["no_such_sound"];
    speaker->play();
    run(5);
    EXPECT_EQ(level(0.0, 0.08), 0.0);
    EXPECT_EQ(mixer->voices(), 0u);
    int said = 0;
    for (const auto& line : engine.log().lines())
        said += line == "audio: no sound for the clip \"no_such_sound\"; it plays silent" ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(AudioMixerTest, AFullPoolGivesWayToTheNewestSoundAndTheMixStaysInRange) {
    for (std::size_t i = 0; i < AudioMixer::kVoices + 20; ++i) {
        speaker->playOneShot(clips["gunfire"]);
        run(1);
    }
    EXPECT_LE(mixer->voices(), AudioMixer::kVoices);
    speaker->playOneShot(clips["click"]);
    // Checked again before the next step, so the limit has to hold as soon as a sound is added.
    EXPECT_LE(mixer->voices(), AudioMixer::kVoices);
    run(60);
    EXPECT_EQ(mixer->voices(), 0u);
}

TEST_F(AudioMixerTest, TheWavFileHoldsWhatWasMixed) {
    speaker->clip = clips["gameplay_music"];
    speaker->play();
    run(30);
    const auto path = std::filesystem::temp_directory_path() / ("fs-mix-" + std::to_string(getpid()) + ".wav");
    {
        WavWriter wav;
        ASSERT_EQ(wav.open(path, AudioMixer::kRate, AudioMixer::kChannels), "");
        ASSERT_EQ(wav.write(all), "");
        ASSERT_EQ(wav.close(), "");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // A 44-byte header, then two bytes a sample: 48000 samples make 96044 bytes. The reads below
    // index into the bytes, so a wrong size ends the test here.
    ASSERT_EQ(bytes.size(), 44 + all.size() * 2);
    auto u32 = [&](std::size_t at) {
        // Little-endian. The top byte is widened to unsigned first, since 128 or more shifted left
        // by 24 would not fit an int.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(bytes[22], 2) << "stereo";
    EXPECT_EQ(bytes[34], 16) << "16-bit";
    EXPECT_EQ(u32(40), all.size() * 2);
    const std::size_t mid = all.size() / 2;
    // The low byte comes first, and the cast restores the sign: bytes 255 and 255 give 65535,
    // which becomes -1.
    EXPECT_EQ(static_cast<std::int16_t>(bytes[44 + mid * 2] | bytes[45 + mid * 2] << 8), all[mid]);

    WavWriter nowhere;
    EXPECT_NE(nowhere.open("/nonexistent-folder/x.wav", 48000, 2).find("cannot write /nonexistent-folder/x.wav"),
              std::string::npos);
}

} // namespace audiotest
