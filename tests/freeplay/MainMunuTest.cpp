/*
 * Shows the free-play menu in a loaded scene and checks the draws recorded by the GUI: positions,
 * font sizes, colours and the effect of clicks. The tests set the menu's public fields, call
 * shown() to enable it and run a frame, then address the draws by index: 0 is the box, 1 the title
 * and 2 to 11 the buttons. Clicks are queued by button text and handled in the next step, and a
 * changed text colour is looked for in the frame after that.
 */
#include "freeplay/MainMunu.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/SceneFile.hpp"

namespace {

using game::MainMunu;
using platform::GuiDraw;
using platform::Rect;

// The menu of a small scene (fixed sizes 200 x 40 unless a test switches to scaled mode), shown.
class MainMunuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::load(
            engine, std::string(FS_TEST_DATA) + "/scenarios/freeplay/fixtures/two-groups.json", "TwoGroups", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        engine.setScene(std::move(scene));
        menu = engine.scene().find("Menu")->getComponent<MainMunu>();
        menu->GuiTint = {1, 1, 1, 0.8f};
        screen({1280, 720});
    }
    void screen(glm::vec2 size) { engine.input().setScreen(size); }
    // The frame after the menu was shown: what its repaint pass drew.
    std::vector<GuiDraw> shown() {
        engine.step();
        menu->setEnabled(true);
        engine.step();
        auto d = engine.gui().draws();
        // Returns copies, so a result stays usable when the engine steps again.
        return {d.begin(), d.end()};
    }
    static void expectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }

    platform::Engine engine;
    MainMunu* menu = nullptr;
};

// The box is two 396.8 wide buttons plus three gaps of 10, 823.6 in all, centred at (1280 - 823.6)
// / 2 = 228.2. Its height is the 54 title, a gap of 10 and five rows of 64, which makes 384.
TEST_F(MainMunuTest, ScaledLayoutAt1280By720WithTheDefaults) {
    menu->scaleWithScreenSize = true;
    auto draws = shown();
    ASSERT_EQ(draws.size(), 12u);
    EXPECT_EQ(draws[0].kind, GuiDraw::Kind::Box);
    expectRect(draws[0].rect, 228.2f, 152, 823.6f, 384);
    EXPECT_EQ(draws[1].text, "Korvane - Main Menu");
    expectRect(draws[1].rect, 228.2f, 152, 823.6f, 54);
    EXPECT_EQ(draws[1].fontSize, 0); // titleFontSizeScaled left at 0
    const char* order[] = {"Resume Game",      "Restart Map",  "Story Mode",        "Faction War",      "Wave Survival",
                           "Give All Weapons", "Invulnerable", "Hunger and Thirst", "Free Aim Zooming", "Exit Game"};
    // Buttons fill the left column first, five to a column. Button 7 is in the right column, third
    // row: x = 645, y = 216 + 2 * 64 = 344.
    for (int i = 0; i < 10; ++i) {
        const GuiDraw& b = draws[static_cast<std::size_t>(i + 2)];
        EXPECT_EQ(b.text, order[i]);
        EXPECT_EQ(b.fontSize, 32) << order[i];
        EXPECT_EQ(b.color, menu->GuiTint) << order[i];
        expectRect(b.rect, i < 5 ? 238.2f : 645.0f, 216.0f + static_cast<float>(i % 5) * 64.0f, 396.8f, 54.0f);
    }
}

// The same arrangement with 200 x 40 buttons: 2 * 200 + 30 = 430 wide, 40 + 10 + 5 * 50 = 300
// high. The last button is at y = 166 + 50 + 4 * 50 = 416.
TEST_F(MainMunuTest, FixedLayoutUsesTheGivenSizes) {
    auto draws = shown();
    ASSERT_EQ(draws.size(), 12u);
    expectRect(draws[0].rect, 425, 166, 430, 300);
    EXPECT_EQ(draws[1].fontSize, 24);
    EXPECT_EQ(draws[11].fontSize, 20);
    expectRect(draws[11].rect, 645, 416, 200, 40);
}

TEST_F(MainMunuTest, ScaledFontSizesRoundHalvesToEven) {
    menu->scaleWithScreenSize = true;
    screen({1024, 576});
    const struct {
        // Fractions of the 1024 width that land exactly on a half: 10.5 goes down to 10 and 11.5
        // up to 12. Rounding halves up would give 11 for the first.
        float fraction;
        int size;
    } cases[] = {{21.0f / 2048.0f, 10}, {23.0f / 2048.0f, 12}};
    for (const auto& c : cases) {
        menu->fontSizeScaled = c.fraction;
        menu->titleFontSizeScaled = c.fraction;
        auto draws = shown();
        ASSERT_EQ(draws.size(), 12u);
        EXPECT_EQ(draws[2].fontSize, c.size) << c.fraction;
        EXPECT_EQ(draws[1].fontSize, c.size) << c.fraction;
    }
}

TEST_F(MainMunuTest, OptionColoursFollowTheOptions) {
    menu->btnActiveTextColor = {0, 1, 0, 1};
    auto draws = shown();
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(draws[8].textColor, grey); // "Invulnerable", off
    engine.gui().queueClickText("Invulnerable");
    engine.step();
    EXPECT_TRUE(menu->player->invulnerable);
    // The click was handled in the previous step; this one draws the button again with the new
    // colour.
    engine.step();
    EXPECT_EQ(engine.gui().draws()[8].textColor, menu->btnActiveTextColor);
    engine.gui().queueClickText("Free Aim Zooming");
    engine.step();
    EXPECT_TRUE(menu->player->freeAimZooming);
    // The style itself is read here, right after the step that handled the click, with no further
    // draw needed.
    EXPECT_EQ(menu->toggleButtonStyle3.normalTextColor, menu->btnActiveTextColor);
}

} // namespace
