#include "view/ViewBuilder.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Gui.hpp"
#include "view/View.hpp"

namespace viewtest {

// Draws with the immediate GUI: a label with markup, a button, and a picture.
class GuiSketch : public platform::LogicComponent {
    FS_COMPONENT(GuiSketch)
  public:
    const platform::Texture* picture = nullptr;
    void onDrawGui() override {
        platform::Gui& gui = engine().gui();
        gui.label({10, 20, 200, 30}, "<b>Score</b> 40");
        gui.button({100, 100, 200, 40}, "OK");
        gui.drawTexture({0, 0, 64, 64}, picture);
    }
};
FS_ENGINE_COMPONENT(GuiSketch)

} // namespace viewtest

namespace {

// A camera at the origin looking along +z (60 degrees from top to bottom, 1280 x 720), and what
// a test puts in front of it. A thing's colour tells the tests which one it is.
std::string sceneText(const std::string& objects) {
    return R"({"scene": "Sight", "screen": [1280, 720], "assets": {"textures": ["arrow", "badge"]}, "objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
}

std::string capsule(const char* name, glm::vec3 at, float red, const std::string& extra = "") {
    return "{\"name\": \"" + std::string(name) + "\", \"position\": [" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) +
           "], \"components\": [{\"type\": \"Renderer\", \"fields\": {\"shape\": \"capsule\", \"color\": [" +
           std::to_string(red) + ", 0, 0, 1]}" + extra + "}]}";
}

class ViewBuilderTest : public ::testing::Test {
  protected:
    void load(const std::string& objects) {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::loadText(engine_, sceneText(objects), "sight.json", "Sight", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        scene_ = scene.get();
        engine_.setScene(std::move(scene));
    }
    const view::View& look() {
        builder_.build(*scene_, engine_.gui(), kScreen, 1.0f / 60.0f, view_);
        return view_;
    }
    // The thing drawn in that red, or null.
    const view::Thing* thing(float red) const {
        for (const view::Thing& t : view_.things())
            if (std::abs(t.colour.r - red) < 1e-3f) return &t;
        return nullptr;
    }
    platform::SceneObject& object(const char* path) { return *scene_->find(path); }
    std::size_t fromGui() const {
        std::size_t n = 0;
        for (const view::UiElement& e : view_.ui()) n += e.source == view::UiElement::Source::Gui;
        return n;
    }

    static constexpr glm::vec2 kScreen{1280, 720};
    platform::Engine engine_;
    platform::Scene* scene_ = nullptr;
    view::ViewBuilder builder_;
    view::View view_;
};

TEST_F(ViewBuilderTest, AThingInTheOpenIsSeenWhereItIsDrawn) {
    load(capsule("Open", {0, 0, 20}, 0.1f));
    look();
    const view::Thing* t = thing(0.1f);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->centre.x, 640.0f, 0.5f);
    EXPECT_NEAR(t->centre.y, 360.0f, 0.5f);
    EXPECT_NEAR(t->distance, 20.0f, 1e-3f);
    EXPECT_EQ(t->shape, "capsule");
    EXPECT_EQ(t->model, "");
    EXPECT_EQ(t->pose, view::Pose::Standing);
    EXPECT_FLOAT_EQ(t->exposed, 1.0f);
    // 2 m tall at 20 m under a 60 degree view: 720 / (2 * 20 * tan 30) pixels a metre.
    const float perMetre = 720.0f / (2.0f * 20.0f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(t->rect.height, 2.0f * perMetre, 2.0f);
    EXPECT_NEAR(t->rect.width, 1.0f * perMetre, 2.0f);
    EXPECT_TRUE(t->rect.contains(t->centre));
    EXPECT_EQ(view_.screen(), kScreen);
    EXPECT_FLOAT_EQ(view_.fieldOfView(), 60.0f);
}

// What a player cannot see is in no view: behind a wall (drawn by a renderer, or by a collider
// alone), behind the eye, switched off or on an inactive object. Glass hides nothing.
TEST_F(ViewBuilderTest, WhatIsHiddenOrNotDrawnIsNotInTheView) {
    load(
        capsule("Open", {-4, 0, 20}, 0.1f) + ",\n" + capsule("BehindWall", {4, 0, 30}, 0.2f) + ",\n" +
        R"({"name": "Wall", "position": [4, 0, 15], "scale": [6, 4, 0.5],
             "components": [{"type": "Renderer", "fields": {"shape": "box", "color": [0.9, 0.9, 0.9, 1]}}]},)" +
        capsule("BehindRock", {0, 6, 30}, 0.3f) + ",\n" +
        R"({"name": "Rock", "position": [0, 3, 15], "components": [{"type": "BoxCollider", "fields": {"size": [3, 3, 1]}}]},)" +
        capsule("BehindEye", {0, 0, -10}, 0.4f) + ",\n" +
        capsule("SwitchedOff", {-1, -4, 12}, 0.5f, R"(, "enabled": false)") + ",\n" +
        R"({"name": "Inactive", "active": false, "position": [-3, -4, 12],
             "components": [{"type": "Renderer", "fields": {"shape": "capsule", "color": [0.6, 0, 0, 1]}}]},)" +
        R"({"name": "Unit", "position": [-5, -4, 12],
             "components": [{"type": "Renderer", "enabled": false, "fields": {"shape": "capsule", "color": [0.7, 0, 0, 1]}}],
             "children": [{"name": "Arm", "components": [{"type": "Renderer", "enabled": false,
                 "fields": {"shape": "sphere", "color": [0.7, 0, 0, 1]}}]}]},)" +
        capsule("BehindGlass", {-6, 4, 30}, 0.8f) + ",\n" +
        R"({"name": "Glass", "position": [-6, 4, 15], "scale": [4, 4, 0.5],
             "components": [{"type": "Renderer", "fields": {"shape": "box", "color": [0.95, 1, 1, 0.3]}}]})");
    look();
    EXPECT_NE(thing(0.1f), nullptr) << "in the open";
    EXPECT_EQ(thing(0.2f), nullptr) << "behind a drawn wall";
    EXPECT_EQ(thing(0.3f), nullptr) << "behind a rock drawn from its collider";
    EXPECT_EQ(thing(0.4f), nullptr) << "behind the eye";
    EXPECT_EQ(thing(0.5f), nullptr) << "its renderer switched off";
    EXPECT_EQ(thing(0.6f), nullptr) << "on an inactive object";
    EXPECT_EQ(thing(0.7f), nullptr) << "a unit whose renderers are all switched off";
    EXPECT_NE(thing(0.8f), nullptr) << "behind glass";
    EXPECT_NE(thing(0.9f), nullptr) << "the wall itself";
    EXPECT_NE(thing(0.95f), nullptr) << "the glass itself";
    // Nearest first.
    for (std::size_t i = 1; i < view_.things().size(); ++i)
        EXPECT_LE(view_.things()[i - 1].distance, view_.things()[i].distance);
}

TEST_F(ViewBuilderTest, AThingPartlyBehindCoverIsSeenByWhatShows) {
    // A low wall up to its waist: its head shows.
    load(capsule("Crouched", {0, 0, 30}, 0.1f) + ",\n" +
         R"({"name": "Sandbags", "position": [0, -0.6, 20], "scale": [4, 1.6, 0.5],
             "components": [{"type": "Renderer", "fields": {"shape": "box", "color": [0.9, 0.9, 0.9, 1]}}]})");
    look();
    const view::Thing* t = thing(0.1f);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->exposed, 0.0f);
    EXPECT_LT(t->exposed, 1.0f);
}

TEST_F(ViewBuilderTest, AThingHalfOffTheScreenIsSeenClippedToIt) {
    // The screen's left edge at 20 m is tan 30 * 20 * 16/9 = 20.5 m to the left.
    load(capsule("AtTheEdge", {-20.5f, 0, 20}, 0.1f) + ",\n" + capsule("PastTheEdge", {-23, 0, 20}, 0.2f));
    look();
    const view::Thing* t = thing(0.1f);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->rect.x, 0.0f);
    EXPECT_GT(t->rect.width, 2.0f);
    EXPECT_NEAR(t->centre.x, 0.0f, 2.0f);
    EXPECT_EQ(thing(0.2f), nullptr);
}

TEST_F(ViewBuilderTest, SaysWhatMovedAndHowFiguresHoldThemselves) {
    load(capsule("Walker", {-3, 0, 20}, 0.1f) + ",\n" + capsule("Still", {0, 0, 20}, 0.2f) + ",\n" +
         R"({"name": "Fallen", "position": [3, -1, 20], "rotation": [90, 0, 0],
             "components": [{"type": "Renderer", "fields": {"shape": "capsule", "color": [0.3, 0, 0, 1]}}]})");
    look();
    EXPECT_FALSE(thing(0.1f)->moved) << "nothing to compare with yet";
    EXPECT_EQ(thing(0.3f)->pose, view::Pose::Lying);
    // Five centimetres in a sixtieth of a second: three metres a second, a run.
    object("Walker").setLocalPosition({-3, 0, 20.05f});
    look();
    EXPECT_TRUE(thing(0.1f)->moved);
    EXPECT_EQ(thing(0.1f)->pose, view::Pose::Running);
    EXPECT_FALSE(thing(0.2f)->moved);
    EXPECT_EQ(thing(0.2f)->pose, view::Pose::Standing);
    look();
    EXPECT_FALSE(thing(0.1f)->moved) << "it stopped";
    // Squashed long and flat where it stands, it lies: what the view keeps of a box (its longest
    // side) follows the box.
    object("Still").setLocalScale({4.0f, 0.2f, 1.0f});
    look();
    ASSERT_NE(thing(0.2f), nullptr);
    EXPECT_EQ(thing(0.2f)->pose, view::Pose::Lying);
}

// A model is seen by what it draws: a dead soldier lies as the children its parts follow lie
// (whatever shape its renderer names), is boxed and looked at there, and hides only what its
// parts stand in front of, not the space a standing figure would fill.
TEST_F(ViewBuilderTest, AModelIsSeenByWhatItDraws) {
    load(R"({"name": "Dead", "position": [0, -1.5, 10], "rotation": [0, 90, 0],
             "components": [{"type": "Renderer", "fields": {"model": "soldier", "shape": "capsule", "color": [0.3, 0, 0, 1]}}],
             "children": [{"name": "Body", "position": [0, 0.3, 0], "rotation": [90, 0, 0]},
                          {"name": "Head", "position": [0, 0.3, 0.9]}]},
         {"name": "Alive", "position": [-4, -1.5, 10],
             "components": [{"type": "Renderer", "fields": {"model": "soldier", "shape": "capsule", "color": [0.2, 0, 0, 1]}},
                            {"type": "Animation", "fields": {"clips": ["Run"], "loop": true}}]},)" +
         capsule("Beyond", {0, -4.44f, 60}, 0.1f));
    look();
    const float perMetre = 720.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
    const view::Thing* dead = thing(0.3f);
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->pose, view::Pose::Lying);
    EXPECT_EQ(dead->model, "soldier");
    EXPECT_GT(dead->rect.width, 1.6f * perMetre) << "it lies across the view";
    EXPECT_LT(dead->rect.height, 0.7f * perMetre);
    // Its middle is the body's, a hand's breadth off the ground, not its feet's.
    EXPECT_NEAR(dead->centre.y, 360.0f - 1.2f * perMetre, 0.15f * perMetre);
    EXPECT_NE(thing(0.1f), nullptr) << "seen over the body, where a standing figure would have hidden it";

    const view::Thing* alive = thing(0.2f);
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->pose, view::Pose::Running) << "on its feet, playing its run";
    EXPECT_NEAR(alive->rect.height, 2.0f * perMetre, 0.15f * perMetre);

    // Running on the spot, its legs swinging, it has not moved.
    const view::ScreenRect before = alive->rect;
    for (int i = 0; i < 20; ++i) engine_.step(1.0f / 60.0f);
    look();
    ASSERT_NE(thing(0.2f), nullptr);
    EXPECT_NE(thing(0.2f)->rect, before) << "its legs swing";
    EXPECT_FALSE(thing(0.2f)->moved);
}

// The 2D layer in the order it is drawn, with the words as drawn and the art's names; what is
// switched off or inactive is not drawn.
TEST_F(ViewBuilderTest, UiElementsComeInDrawOrderWithTheirTextAndArt) {
    load(
        R"({"name": "Canvas", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}}],
        "children": [
          {"name": "Backdrop", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}},
              {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.5]}}]},
          {"name": "Go", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [0, -100], "size": [200, 80]}},
              {"type": "UIImage", "fields": {"texture": "arrow"}}, {"type": "UIButton"}],
            "children": [{"name": "Label", "components": [
              {"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [0, -100], "size": [200, 80]}},
              {"type": "UIText", "fields": {"text": "<b>GO</b> <size=20>now</size>"}}]}]},
          {"name": "Locked", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [0, 100], "size": [200, 80]}},
              {"type": "UIButton", "fields": {"interactable": false}}]},
          {"name": "Hidden", "active": false, "components": [{"type": "UIRect", "fields": {"size": [10, 10]}},
              {"type": "UIText", "fields": {"text": "secret"}}]},
          {"name": "Off", "components": [{"type": "UIRect", "fields": {"size": [10, 10]}},
              {"type": "UIText", "enabled": false, "fields": {"text": "off"}}]},
          {"name": "Zoom", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [400, 0], "size": [40, 300]}},
              {"type": "UISlider", "fields": {"minValue": 1, "maxValue": 5, "value": 2}}]},
          {"name": "Icon", "components": [{"type": "UIRect", "fields": {"anchor": [0, 0], "position": [60, 60], "size": [80, 80]}},
              {"type": "UIImage", "fields": {"texture": "badge"}}]},
          {"name": "MoveStick", "components": [{"type": "UIRect", "fields": {"anchor": [0, 0], "position": [200, 200], "size": [200, 200]}},
              {"type": "UIImage", "fields": {"color": [1, 1, 1, 0.25]}}, {"type": "VirtualJoystickStick"}]},
          {"name": "Shoot", "components": [{"type": "UIRect", "fields": {"anchor": [1, 0], "position": [-130, 190], "size": [160, 160]}},
              {"type": "UIImage", "fields": {"color": [1, 0.3, 0.3, 0.4]}}]},
          {"name": "AimPad", "components": [{"type": "UIRect", "fields": {"anchor": [1, 1], "position": [-310, -220], "size": [620, 440]}},
              {"type": "VirtualJoystickPad"}]}
        ]})");
    look();
    const auto ui = view_.ui();
    ASSERT_EQ(ui.size(), 9u);
    EXPECT_EQ(ui[0].rect, (view::ScreenRect{0, 0, 1280, 720}));
    EXPECT_FLOAT_EQ(ui[0].colour.a, 0.5f);
    EXPECT_FALSE(ui[0].button);

    EXPECT_TRUE(ui[1].button);
    EXPECT_FALSE(ui[1].dimmed);
    EXPECT_EQ(ui[1].art, "arrow");
    EXPECT_EQ(ui[1].rect, (view::ScreenRect{540, 220, 200, 80}));
    EXPECT_EQ(ui[2].text, "GO now");
    EXPECT_EQ(ui[2].rect.centre(), ui[1].rect.centre());

    EXPECT_TRUE(ui[3].button);
    EXPECT_TRUE(ui[3].dimmed);
    EXPECT_EQ(ui[3].rect.centre(), glm::vec2(640, 460));

    EXPECT_NEAR(ui[4].knob, 0.25f, 1e-6f);
    EXPECT_FALSE(ui[4].button);

    // A picture's art is its texture's; an on-screen control without one is drawn as its own.
    EXPECT_EQ(ui[5].art, "badge");
    EXPECT_EQ(ui[6].art, "stick");
    EXPECT_EQ(ui[7].art, "shoot_button");
    EXPECT_EQ(ui[8].art, "pad") << "an aim pad with no picture still shows its art";
    EXPECT_FLOAT_EQ(ui[8].colour.a, 1.0f);
    for (const view::UiElement& e : ui) EXPECT_EQ(e.source, view::UiElement::Source::Ui);

    // The same scene again: the same view, from the same room.
    const char* firstText = ui[2].text.data();
    look();
    ASSERT_EQ(view_.ui().size(), 9u);
    EXPECT_EQ(view_.ui()[2].text, "GO now");
    EXPECT_EQ(view_.ui()[2].text.data(), firstText);
}

// A thing wholly under opaque 2D art (a menu's backdrop) is not seen; under a see-through panel,
// or only partly under the art, it is.
TEST_F(ViewBuilderTest, OpaqueArtOverTheWorldHidesWhatIsUnderIt) {
    load(
        capsule("UnderTheBadge", {-5, 0, 20}, 0.1f) + ",\n" + capsule("UnderTheShade", {5, 0, 20}, 0.2f) + ",\n" +
        capsule("HalfUnder", {-5, 5, 20}, 0.3f) + ",\n" +
        R"({"name": "Canvas", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}}],
        "children": [
          {"name": "Badge", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [-160, 0], "size": [200, 200]}},
              {"type": "UIImage", "fields": {"texture": "badge"}}]},
          {"name": "Shade", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [160, 0], "size": [200, 200]}},
              {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.6]}}]},
          {"name": "Strip", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "position": [-160, 160], "size": [200, 20]}},
              {"type": "UIImage", "fields": {"color": [0, 0, 1, 1]}}]}
        ]})");
    look();
    EXPECT_EQ(thing(0.1f), nullptr);
    EXPECT_NE(thing(0.2f), nullptr);
    EXPECT_NE(thing(0.3f), nullptr);
}

// The player's fade to black is drawn over everything; at its darkest nothing of the world shows.
TEST_F(ViewBuilderTest, TheFadeToBlackComesLastAndHidesTheWorldWhenDark) {
    load(capsule("Open", {0, 0, 20}, 0.1f));
    auto* player = object("Eye").addComponent<platform::ShooterPlayer>();
    player->fadeAlpha = 0.5f;
    look();
    ASSERT_FALSE(view_.ui().empty());
    EXPECT_EQ(view_.ui().back().source, view::UiElement::Source::Fade);
    EXPECT_FLOAT_EQ(view_.ui().back().colour.a, 0.5f);
    EXPECT_NE(thing(0.1f), nullptr);
    player->fadeAlpha = 1.0f;
    look();
    EXPECT_EQ(thing(0.1f), nullptr);
}

// What the immediate GUI drew in its last repaint comes after the retained UI, its rectangles
// turned to the view's bottom-left origin.
TEST_F(ViewBuilderTest, TheImmediateGuiIsDrawnOverTheRetainedUi) {
    load(R"({"name": "Panel", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [100, 100]}},
        {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.5]}}]})");
    auto* sketch = object("Panel").addComponent<viewtest::GuiSketch>();
    sketch->picture = static_cast<const platform::Texture*>(scene_->addAsset(platform::AssetKind::Texture, "logo"));
    engine_.input().setScreen(kScreen);
    engine_.step();
    engine_.step();
    look();
    const auto ui = view_.ui();
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].source, view::UiElement::Source::Ui);
    EXPECT_EQ(fromGui(), 3u);
    EXPECT_EQ(ui[1].text, "Score 40");
    EXPECT_EQ(ui[1].rect, (view::ScreenRect{10, 720 - 20 - 30, 200, 30}));
    EXPECT_FALSE(ui[1].button);
    EXPECT_TRUE(ui[2].button);
    EXPECT_EQ(ui[2].text, "OK");
    EXPECT_EQ(ui[3].art, "logo");
    EXPECT_EQ(ui[3].rect, (view::ScreenRect{0, 720 - 64, 64, 64}));
}

} // namespace

// What one view kept of the last (boxes, solids, which colliders a renderer draws) follows what
// changed since: a wall moved in front hides, its parent carrying it away shows again, a stone
// drawn by the glass it hung from hides once taken off it, a renderer switched off and on, a new
// shape, the eye turned away and back.
TEST_F(ViewBuilderTest, EachViewSeesWhatChangedSinceTheLast) {
    load(capsule("Target", {0, 0, 30}, 0.1f) + ",\n" +
         R"({"name": "Cover", "position": [10, 0, 15], "children": [{"name": "Wall", "scale": [4, 4, 0.5],
             "components": [{"type": "Renderer", "fields": {"shape": "box", "color": [0.9, 0.9, 0.9, 1]}}]}]},
         {"name": "Pane", "position": [0, 0, 20],
             "components": [{"type": "Renderer", "fields": {"shape": "box", "color": [0.95, 1, 1, 0.3]}}],
             "children": [{"name": "Stone", "components": [{"type": "BoxCollider", "fields": {"size": [4, 4, 0.5]}}]}]})");
    look();
    ASSERT_NE(thing(0.1f), nullptr) << "behind glass, and a stone the glass draws";
    const float width = thing(0.1f)->rect.width;

    object("Cover/Wall").setLocalPosition({-10, 0, 0});
    look();
    EXPECT_EQ(thing(0.1f), nullptr) << "the wall moved in front of it";
    object("Cover").setLocalPosition({20, 0, 15});
    look();
    EXPECT_NE(thing(0.1f), nullptr) << "its parent carried the wall away";
    platform::SceneObject& stone = object("Pane/Stone");
    stone.setParent(nullptr);
    look();
    EXPECT_EQ(thing(0.1f), nullptr) << "the stone, taken off the glass, is drawn from its collider";
    stone.setLocalPosition({0, 20, 20});
    look();
    ASSERT_NE(thing(0.1f), nullptr) << "the stone moved out of the way";

    object("Target").getComponent<platform::Renderer>()->setEnabled(false);
    look();
    EXPECT_EQ(thing(0.1f), nullptr) << "switched off";
    object("Target").getComponent<platform::Renderer>()->setEnabled(true);
    object("Target").getComponent<platform::Renderer>()->shape = platform::RendererShape::Box;
    look();
    ASSERT_NE(thing(0.1f), nullptr) << "on again";
    EXPECT_EQ(thing(0.1f)->shape, "box");
    EXPECT_NEAR(thing(0.1f)->rect.width, width, 1.0f) << "a metre across, as the capsule was";
    EXPECT_LT(thing(0.1f)->rect.height, 1.2f * width) << "but a metre tall, not two";

    object("Eye").setLocalEulerAngles({0, 180, 0});
    look();
    EXPECT_EQ(thing(0.1f), nullptr) << "behind the eye once it turned";
    object("Eye").setLocalEulerAngles({0, 0, 0});
    look();
    EXPECT_NE(thing(0.1f), nullptr) << "before it again";
}

// The UI walk keeps to where UI hangs: an element hung under an object that held none is drawn
// there, and the order of siblings is the order they are drawn in, whatever moved them.
TEST_F(ViewBuilderTest, UiHungElsewhereIsDrawnWhereItHangs) {
    load(R"({"name": "Stand", "position": [0, 0, 20]},
        {"name": "Canvas", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}}],
        "children": [
          {"name": "First", "components": [{"type": "UIRect", "fields": {"size": [10, 10]}},
              {"type": "UIText", "fields": {"text": "first"}}]},
          {"name": "Second", "components": [{"type": "UIRect", "fields": {"size": [10, 10]}},
              {"type": "UIText", "fields": {"text": "second"}}]}]})");
    look();
    ASSERT_EQ(view_.ui().size(), 2u);
    EXPECT_EQ(view_.ui()[0].text, "first");
    object("Canvas/First").setAsLastSibling();
    look();
    ASSERT_EQ(view_.ui().size(), 2u);
    EXPECT_EQ(view_.ui()[0].text, "second");
    EXPECT_EQ(view_.ui()[1].text, "first");
    object("Canvas/Second").setParent(&object("Stand"));
    look();
    ASSERT_EQ(view_.ui().size(), 2u) << "the element hung under the stand is still drawn";
    EXPECT_EQ(view_.ui()[0].text, "second") << "the stand comes before the canvas";
}
