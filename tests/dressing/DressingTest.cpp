// Scene dressing where a scenario cannot look: material textures and offsets, and the frame-time
// readout's label as the immediate GUI draws it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dressing/FrameTimeReadout.hpp"
#include "dressing/fpsDisplay.hpp"
#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/ui/Gui.hpp"

namespace {

using namespace platform;

// Loads the showroom scene into a fresh engine for each test and runs one frame, so the components
// have already been through a step when a test body starts.
class DressingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> errors;
        auto scene = SceneFile::load(engine, std::string(FS_TEST_DATA) + "/scenarios/dressing/fixtures/showroom.json",
                                     "Showroom", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        engine.setScene(std::move(scene));
        // This frame counts in every test: sixty more steps make sixty-one frames.
        engine.step();
    }

    SceneObject& at(const char* path) { return *engine.scene().find(path); }
    Material& material(const char* name) { return *engine.scene().asset<Material>(name); }

    // The tap is only queued; the step that follows delivers it, so the materials can be checked
    // as soon as this returns.
    void tap(const char* path) {
        engine.ui().queueTap(at(path));
        engine.step();
    }

    // Finds the readout by its text, as other labels may be drawn too. It returns null when none
    // matches, and otherwise a pointer into the draw list, not a copy.
    const GuiDraw* readoutLabel() {
        for (const GuiDraw& d : engine.gui().draws())
            if (d.kind == GuiDraw::Kind::Label && d.text.find(" ms (") != std::string::npos) return &d;
        return nullptr;
    }

    Engine engine;
};

TEST_F(DressingTest, SkinWithoutLightTakesTheDarkGlow) {
    tap("DarkSkin");
    EXPECT_EQ(material("Skin").mainTexture, "skin2");
    EXPECT_EQ(material("Skin").texture("_Illum"), "dark");
}

// Skin is read by property name and Cloak through mainTexture, which covers both ways to the main
// texture.
TEST_F(DressingTest, SkinGroupButtonDressesBothMaterials) {
    tap("SkinGroup/A");
    EXPECT_EQ(material("Skin").texture(Material::kMainTex), "skin2");
    EXPECT_EQ(material("Cloak").mainTexture, "skin2");
}

// One frame from SetUp and sixty here make 61/60 s, about 1.0167, so the offset is about -1.0167.
// The first check ties the offset to the clock, the second ties both to the frame count.
TEST_F(DressingTest, WaterScrollsOneTextureHeightPerSecond) {
    for (int i = 0; i < 60; ++i) engine.step();
    const glm::vec2 offset = material("Water").textureOffset(Material::kMainTex);
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_NEAR(offset.y, -static_cast<float>(engine.clock().time()), 1e-5);
    EXPECT_NEAR(offset.y, -61.0f / 60.0f, 1e-4);
}

// With the clock stopped the readout never sees a frame time: 0 ms and 1 / 0 frames a second.
TEST_F(DressingTest, ReadoutIsAFiftiethOfTheScreenHigh) {
    engine.clock().setTimeScale(0.0f);
    // SetUp has already run a frame at normal speed, so the field may hold some of that time.
    // Stopping the clock alone would not bring it back to zero.
    engine.scene().find("Readout")->getComponent<game::FrameTimeReadout>()->deltaTime = 0.0f;
    engine.step();
    const GuiDraw* label = readoutLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "0.0 ms (∞ fps)");
    // A fiftieth of 720 is 14.4, which becomes a whole 14 for both the height and the font size.
    EXPECT_EQ(label->rect.height, 14.0f);
    EXPECT_EQ(label->rect.width, 1280.0f);
    EXPECT_EQ(label->fontSize, 14);
    EXPECT_EQ(label->textColor, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);

    auto big = std::make_shared<SceneObject>("BigReadout");
    big->addComponent<game::fpsDisplay>();
    engine.scene().addRoot(big);
    engine.step();
    engine.step();
    // Zeros make a missing label fail the checks below, and the n < 2 test keeps further labels
    // from writing past the array.
    int sizes[2] = {0, 0};
    int n = 0;
    for (const GuiDraw& d : engine.gui().draws())
        if (d.kind == GuiDraw::Kind::Label && n < 2) sizes[n++] = d.fontSize;
    EXPECT_EQ(sizes[0], 14);
    // The second label is a tenth of the screen height: 720 / 10.
    EXPECT_EQ(sizes[1], 72);
}

struct FormatCase {
    float deltaTime;
    const char* text;
};

class ReadoutFormat : public ::testing::TestWithParam<FormatCase> {};

// The text is built in the caller's buffer, which therefore has to live until the comparison is
// done.
TEST_P(ReadoutFormat, OneDecimalOfMillisecondsAndWholeFrames) {
    char buffer[64];
    EXPECT_EQ(game::FrameTimeReadout::format(GetParam().deltaTime, buffer), GetParam().text);
}

// 1/60 s is 16.67 ms, shown as 16.7, and 1 / 0.0125 is 80 frames. A zero time divides to infinity,
// which is written as the symbol.
INSTANTIATE_TEST_SUITE_P(Times, ReadoutFormat,
                         ::testing::Values(FormatCase{1.0f / 60.0f, "16.7 ms (60 fps)"},
                                           FormatCase{0.0125f, "12.5 ms (80 fps)"},
                                           FormatCase{0.5f, "500.0 ms (2 fps)"}, FormatCase{0.0f, "0.0 ms (∞ fps)"}));

} // namespace
