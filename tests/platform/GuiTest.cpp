// The immediate GUI: its passes, where a button click is reported, and the repaint record.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/ui/Gui.hpp"

namespace guitest {

using namespace platform;

// Draws a box, a tinted label with its own style, two buttons and a picture; keeps which buttons
// reported a click in which pass.
class GuiProbe : public LogicComponent {
    FS_COMPONENT(GuiProbe)
  public:
    // One entry for each call of onDrawGui, so after a step it lists the passes of that frame in
    // order.
    std::vector<GuiPass> passes;
    std::vector<std::string> clicks; // "<button>@<pass>"
    const Texture* picture = nullptr;
    // Both rectangles are in GUI space, where y grows downwards. OK covers y 100 to 140 and Quit
    // 150 to 190, so no point lies on both until a test moves one.
    Rect okRect{100, 100, 200, 40};
    Rect quitRect{100, 150, 200, 40};
    GuiStyle bigText;

    // The same calls run in each pass. Their order fixes the indices the tests use in the repaint
    // record: box 0, title 1, OK 2, Quit 3, picture 4.
    void onDrawGui() override {
        Gui& gui = engine().gui();
        passes.push_back(gui.currentPass());
        gui.box({90, 90, 220, 120}, "Menu");
        // Set after the box, so the box keeps the white default and the title is drawn red.
        gui.setColor({1, 0, 0, 1});
        gui.label({100, 60, 200, 20}, "Title", bigText);
        // The pass is stored with the click, so a button that answered in Layout or Repaint would
        // show up as a wrong entry.
        if (gui.button(okRect, "OK")) clicks.push_back("OK@" + std::to_string(static_cast<int>(gui.currentPass())));
        if (gui.button(quitRect, "Quit"))
            clicks.push_back("Quit@" + std::to_string(static_cast<int>(gui.currentPass())));
        gui.drawTexture({0, 0, 64, 64}, picture);
    }
};
FS_ENGINE_COMPONENT(GuiProbe)

// Changes the skin and colour and draws a label, to show they do not leak to the next component.
class GuiTinter : public LogicComponent {
    FS_COMPONENT(GuiTinter)
  public:
    // A member and not a local, because setSkin is given its address and the skin has to outlive
    // that call.
    GuiSkin own = GuiSkin::builtIn();
    // Leaves both the skin and the colour changed on return; nothing here puts them back, so that
    // is left to the GUI.
    void onDrawGui() override {
        Gui& gui = engine().gui();
        own.label.fontSize = 30;
        gui.setSkin(&own);
        gui.setColor({0, 1, 0, 0.5f});
        gui.label({0, 0, 10, 10}, "tinted");
    }
};
FS_ENGINE_COMPONENT(GuiTinter)

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Gui", -1);
        // addAsset is asked for a texture, which is what makes the downcast valid.
        texture = static_cast<Texture*>(scene->addAsset(AssetKind::Texture, "logo"));
        auto object = std::make_shared<SceneObject>("Menu");
        probe = object->addComponent<GuiProbe>();
        probe->picture = texture;
        probe->bigText.fontSize = 40;
        scene->addRoot(object);
        // Ownership moves to the engine below; the raw pointer lets tests add roots to the live
        // scene.
        scene_ = scene.get();
        // The height of 600 is what turns screen y into GUI y: GUI y = 600 - screen y.
        engine.input().setScreen({800.0f, 600.0f});
        engine.setScene(std::move(scene));
        engine.step(); // onBegin
        // Drops the passes of the first frame, so each test counts from an empty list.
        probe->passes.clear();
    }

    Engine engine;
    Scene* scene_ = nullptr;
    GuiProbe* probe = nullptr;
    Texture* texture = nullptr;
};

TEST_F(GuiTest, EventPassOnlyInAFrameWithAClick) {
    // Without a click the frame has two passes, and the Event pass is left out altogether.
    engine.step();
    EXPECT_EQ(probe->passes, (std::vector<GuiPass>{GuiPass::Layout, GuiPass::Repaint}));
    probe->passes.clear();
    engine.gui().queueClick({10.0f, 10.0f}); // over nothing
    engine.step();
    EXPECT_EQ(probe->passes, (std::vector<GuiPass>{GuiPass::Layout, GuiPass::Event, GuiPass::Repaint}));
    EXPECT_TRUE(probe->clicks.empty());
    probe->passes.clear();
    engine.step();
    EXPECT_EQ(probe->passes.size(), 2u) << "a click belongs to one frame";
}

TEST_F(GuiTest, ButtonReportsAClickInTheEventPassOnly) {
    // Clicks are stored with the pass as a number, so the expected suffix is built from the enum
    // in the same way.
    const std::string event = "@" + std::to_string(static_cast<int>(GuiPass::Event));
    // Screen pixels have their origin bottom-left: y 600 - 120 = 480 is inside "OK" (GUI y 100..140).
    engine.gui().queueClick({150.0f, 480.0f});
    engine.step();
    EXPECT_EQ(probe->clicks, std::vector<std::string>{"OK" + event});

    // This click adds nothing to the list, which the comparison after the next click confirms by
    // expecting just two entries.
    engine.gui().queueClick({150.0f, 120.0f}); // GUI y 480: below both buttons
    engine.step();
    // Finds the button by its caption, so the test needs no position for it.
    engine.gui().queueClickText("Quit");
    engine.step();
    EXPECT_EQ(probe->clicks, (std::vector<std::string>{"OK" + event, "Quit" + event}));

    // Overlapping buttons: the first drawn takes the click, as one finger presses one button.
    probe->quitRect = probe->okRect;
    // Both buttons now lie under the point. The list grows by one entry and not two, and that
    // entry is OK because it is drawn before Quit.
    engine.gui().queueClick({150.0f, 480.0f});
    engine.step();
    EXPECT_EQ(probe->clicks.size(), 3u);
    EXPECT_EQ(probe->clicks.back(), "OK" + event);
}

TEST_F(GuiTest, RepaintPassIsRecordedAndClearedEachFrame) {
    engine.step();
    auto draws = engine.gui().draws();
    // The component also ran in the Layout pass; recording that too would give ten entries.
    ASSERT_EQ(draws.size(), 5u) << "one entry per control of the repaint pass only";
    EXPECT_EQ(draws[0].kind, GuiDraw::Kind::Box);
    EXPECT_EQ(draws[0].text, "Menu");
    // White, although the component sets red in each pass: the colour is reset before the
    // component draws again.
    EXPECT_EQ(draws[0].color, glm::vec4(1.0f));
    EXPECT_EQ(draws[0].alignment, TextAnchor::UpperCenter);
    EXPECT_EQ(draws[1].kind, GuiDraw::Kind::Label);
    EXPECT_EQ(draws[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(draws[1].fontSize, 40);
    EXPECT_EQ(draws[2].kind, GuiDraw::Kind::Button);
    EXPECT_EQ(draws[2].rect, probe->okRect);
    EXPECT_EQ(draws[4].kind, GuiDraw::Kind::Texture);
    // The record names the texture by its asset name and holds no pointer to it.
    EXPECT_EQ(draws[4].texture, "logo");

    probe->picture = nullptr; // a missing picture draws nothing
    engine.step();
    EXPECT_EQ(engine.gui().draws().size(), 4u);
    // With nothing drawing, the record must come out empty and not keep the entries of the frame
    // before.
    probe->setEnabled(false);
    engine.step();
    EXPECT_TRUE(engine.gui().draws().empty());
}

TEST_F(GuiTest, SkinAndColourStartAfreshForEachComponent) {
    auto object = std::make_shared<SceneObject>("Tinter");
    object->addComponent<GuiTinter>();
    // The tinter sits between two probes, so whatever it leaked would show in the second one. The
    // record then holds probe 0 to 4, tinter 5 and second probe 6 to 10.
    scene_->addRoot(object); // after the probe in creation order, before the second probe
    auto second = std::make_shared<SceneObject>("Menu2");
    auto* after = second->addComponent<GuiProbe>();
    after->picture = texture;
    scene_->addRoot(second);
    engine.step(); // onBegin of both; they draw from this frame on
    auto draws = engine.gui().draws();
    ASSERT_EQ(draws.size(), 5u + 1u + 5u);
    EXPECT_EQ(draws[5].text, "tinted");
    EXPECT_EQ(draws[5].fontSize, 30);
    EXPECT_EQ(draws[5].color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(draws[6].color, glm::vec4(1.0f)) << "the tint stayed with its component";
    EXPECT_EQ(draws[6].alignment, TextAnchor::UpperCenter) << "the built-in skin is back";
    // Two passes in the very frame it was added: the second probe began and drew within one step.
    EXPECT_EQ(after->passes.size(), 2u);
}

// Changes the built-in skin and the cursor lock, and draws a styled button; the next probe's
// label shows whether the built-in skin came back.
class GuiStyled : public LogicComponent {
    FS_COMPONENT(GuiStyled)
  public:
    GuiStyle look;
    // Unlike GuiTinter, this changes the built-in skin in place through the reference from skin(),
    // so putting back a skin pointer alone would not undo it.
    void onDrawGui() override {
        Gui& gui = engine().gui();
        gui.skin().label.fontSize = 30;
        gui.skin().font = "Arial";
        gui.setCursorLock(CursorLock::None);
        // The style names no font, so the font recorded for this button shows the skin's fallback.
        gui.button({0, 0, 100, 100}, "Styled", look);
    }
};
FS_ENGINE_COMPONENT(GuiStyled)

TEST_F(GuiTest, ButtonsShowTheLookOfTheirStateAndSkinChangesStayInTheCall) {
    auto object = std::make_shared<SceneObject>("Styled");
    auto* styled = object->addComponent<GuiStyled>();
    // Each state gets its own background and text colour, so a mixed-up state shows in both.
    styled->look.normalBackground = "plain";
    styled->look.hoverBackground = "lit";
    styled->look.activeBackground = "down";
    styled->look.normalTextColor = {1, 1, 1, 1};
    styled->look.hoverTextColor = {0, 1, 0, 1};
    styled->look.activeTextColor = {1, 0, 0, 1};
    scene_->addRoot(object); // after the probe
    // Starts from the opposite value, so the None checked at the end must come from the component.
    engine.gui().setCursorLock(CursorLock::Locked);
    engine.step();

    // One row is one frame's pointer and touches with the look they should give. Screen (50, 550)
    // is GUI (50, 50), inside the 100 by 100 button; (700, 50) is far outside it.
    struct Case {
        const char* what;
        std::optional<glm::vec2> pointer; // screen pixels, origin bottom-left
        std::vector<Touch> touches;
        GuiState state;
        const char* background;
        glm::vec4 textColor;
    } cases[] = {
        {"nothing near", std::nullopt, {}, GuiState::Normal, "plain", {1, 1, 1, 1}},
        {"a mouse over it", glm::vec2(50, 550), {}, GuiState::Hover, "lit", {0, 1, 0, 1}},
        {"a finger on it",
         std::nullopt,
         {Touch{1, {50, 550}, {}, TouchPhase::Stationary}},
         GuiState::Active,
         "down",
         {1, 0, 0, 1}},
        {"a finger elsewhere",
         std::nullopt,
         {Touch{1, {700, 50}, {}, TouchPhase::Moved}},
         GuiState::Normal,
         "plain",
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        engine.gui().setPointer(c.pointer);
        // Pointer and touches are set again for each row, including the empty ones, so a row does
        // not inherit the input of the row before.
        engine.input().stageTouches(c.touches);
        engine.step();
        // Looks the record up by text, which spares the test from counting the probe's entries
        // drawn before it.
        const GuiDraw* d = engine.gui().drawn("Styled");
        ASSERT_TRUE(d) << c.what;
        EXPECT_EQ(d->state, c.state) << c.what;
        EXPECT_EQ(d->texture, c.background) << c.what;
        EXPECT_EQ(d->textColor, c.textColor) << c.what;
        EXPECT_EQ(d->font, "Arial") << c.what << ": a style without a font takes the skin's";
    }
    // The title has its own style of size 40, so the skin's 30 does not reach it.
    EXPECT_EQ(engine.gui().drawn("Title")->fontSize, 40);
    EXPECT_EQ(engine.gui().drawn("Menu")->font, "") << "the probe drew with the built-in skin as it first was";
    // The cursor lock is not put back after the component's call, while the skin is.
    EXPECT_EQ(engine.gui().cursorLock(), CursorLock::None) << "the lock stays as the component left it";
}

TEST_F(GuiTest, AFingerLiftedOverAButtonClicksIt) {
    // GUI y 100..140 is screen y 460..500.
    engine.input().stageTouches({Touch{3, {150, 480}, {}, TouchPhase::Began}});
    engine.step();
    EXPECT_TRUE(probe->clicks.empty()) << "a finger put down clicks nothing yet";
    // The same finger, id 3, lifts at the point where it came down. No click is queued by hand:
    // the GUI makes one from the touch.
    engine.input().stageTouches({Touch{3, {150, 480}, {}, TouchPhase::Ended}});
    engine.step();
    ASSERT_EQ(probe->clicks.size(), 1u);
    // Compares the button's name and leaves the pass out.
    EXPECT_EQ(probe->clicks[0].substr(0, 3), "OK@");
    // Tells that a control used this frame's click; the next frame, without a touch, sets it back
    // to false.
    EXPECT_TRUE(engine.gui().clickTaken());
    engine.step();
    EXPECT_FALSE(engine.gui().clickTaken());
}

TEST(GuiSkinJson, ReadsStylesAndNamesWhatIsWrong) {
    GuiSkin skin;
    // A new skin holds the built-in look but counts as unassigned until JSON has been read into
    // it.
    EXPECT_FALSE(skin.assigned());
    EXPECT_EQ(
        skin.fromJson(nlohmann::json::parse(
            R"({"font": "Arial", "label": {"fontSize": 30, "alignment": "UpperRight", "normalTextColor": [1, 0, 0, 1]}})")),
        "");
    EXPECT_TRUE(skin.assigned());
    EXPECT_EQ(skin.label.fontSize, 30);
    EXPECT_EQ(skin.label.alignment, TextAnchor::UpperRight);
    EXPECT_EQ(skin.label.normalTextColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(skin.button.alignment, TextAnchor::MiddleCenter) << "a part left out keeps the built-in look";

    // The messages build a path from the outside in: the part, then the key, then what is wrong,
    // as in "label: fontSize: 2.5 is not a whole number".
    struct Case {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"label": {"fontSize": 2.5}})", "label: fontSize: 2.5 is not a whole number"},
        {R"({"label": {"alignment": "Middle"}})",
         "label: alignment: \"Middle\" is none of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
         "MiddleRight, LowerLeft, LowerCenter, LowerRight"},
        {R"({"box": {"normalTextColor": [1, 0]}})", "box: normalTextColor: expected a colour [r, g, b, a]"},
        {R"({"toggle": {}})", "toggle: unknown skin part (known: box, button, label, font)"},
        {R"([1])", "a GUI skin is an object with box, button, label and font"},
    };
    for (const auto& c : bad) {
        // A new skin for each row, so that assigned() can show a refused text does not mark the
        // skin as set.
        GuiSkin s;
        EXPECT_EQ(s.fromJson(nlohmann::json::parse(c.json)), c.error) << c.json;
        EXPECT_FALSE(s.assigned()) << c.json;
    }
    // A style read on its own has no part name in front of its errors.
    GuiStyle style;
    EXPECT_EQ(style.fromJson(nlohmann::json::parse(R"({"normalBackground": "panel", "hoverBackground": "lit"})")), "");
    EXPECT_EQ(style.hoverBackground, "lit");
    EXPECT_EQ(style.fromJson(nlohmann::json::parse(R"({"activeBackground": 3})")),
              "activeBackground: expected a texture name");
    // Writing the skin and reading it into a fresh one must lose nothing checked here. The
    // button's "panel" has also come through the refused read just above.
    skin.button = style;
    GuiSkin back;
    EXPECT_EQ(back.fromJson(skin.toJson()), "");
    EXPECT_EQ(back.label.normalTextColor, skin.label.normalTextColor);
    EXPECT_EQ(back.font, "Arial");
    EXPECT_EQ(back.button.normalBackground, "panel");
}

} // namespace guitest
