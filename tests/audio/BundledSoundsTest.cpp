// The bundled scenes and the sounds: every clip they name has one, and the stored music volume
// is what the menu's music is heard at.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoundSearch.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace {

namespace fs = std::filesystem;
// Checks the bundled scene files against the synthesizer and the mixer. One test gathers the clip
// names from the scenes' JSON and makes each sound; the other runs the main menu in a fresh engine
// for several stored volumes and compares how loud the mixed left channel is.
const fs::path kScenes = FS_DEFAULT_SCENES;

TEST(BundledSoundsTest, EveryClipTheScenesNameHasASound) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kScenes)) {
        // The build list lies in the same folder but is not a scene.
        if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
        std::ifstream in(entry.path());
        const auto scene = nlohmann::json::parse(in);
        if (scene.contains("assets") && scene["assets"].contains("clips"))
            for (const auto& clip : scene["assets"]["clips"]) names.insert(clip.get<std::string>());
    }
    // Without this, a wrong or empty folder would leave nothing to check and the test would pass.
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        std::vector<float> samples;
        bool loops = false;
        EXPECT_TRUE(platform::Synth::make(name, samples, loops)) << "no sound for \"" << name << "\"";
        EXPECT_GT(samples.size(), 100u) << name;
        for (float x : samples) ASSERT_LE(std::fabs(x), 1.0f) << name;
    }
}

// The main menu's music, mixed for `seconds`, with "music" stored at `stored`.
std::vector<float> menuMusic(float stored, double seconds) {
    platform::Engine engine;
    platform::BuildList list;
    EXPECT_EQ(platform::readBuildList(kScenes / "build.json", list), "");
    engine.scenes().setBuildList(list);
    // Stored before the scene loads, so that the menu finds the value from its first frame on.
    engine.store().setFloat("music", stored);
    // The registry is shared by the whole process, so statics left by an earlier call would
    // otherwise carry over into this engine's run.
    platform::StaticsRegistry::instance().resetAll();
    auto& mixer = engine.service<platform::AudioMixer>();
    mixer.enable();
    EXPECT_EQ(engine.loadSceneNow(0), "");
    std::vector<float> left;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        engine.step();
        const auto block = mixer.block();
        for (std::size_t j = 0; j < block.size(); j += 2) left.push_back(static_cast<float>(block[j]) / 32767.0f);
    }
    return left;
}

TEST(BundledSoundsTest, MusicStoredAtAQuarterIsAQuarterAsLoud) {
    const auto full = menuMusic(1.0f, 2.0), quarter = menuMusic(0.25f, 2.0);
    ASSERT_EQ(full.size(), quarter.size());
    const double loud = soundsearch::rms(full, 0, full.size());
    EXPECT_GT(loud, 0.05) << "the menu plays its music";
    EXPECT_NEAR(soundsearch::rms(quarter, 0, quarter.size()) / loud, 0.25, 0.005);
    // Half a second at 48000 a second is 24000 samples, and a stored zero must give exact silence.
    EXPECT_EQ(soundsearch::rms(menuMusic(0.0f, 0.5), 0, 24000), 0.0);
}

} // namespace
