// The carousel's look: the centred thumbnail grows to its scale and is drawn over its
// neighbours, the others shrink back, and a carousel of one never divides by zero.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frontend/SliderMenu.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"

namespace {

using namespace platform;
using game::SliderMenu;

class SliderMenuTest : public ::testing::Test {
  protected:
    // A carousel of `count` thumbnails under one strip, driven by its own scroll bar.
    void build(int count) {
        auto scene = std::make_unique<Scene>(engine, "Carousel", -1);
        auto bar = std::make_shared<SceneObject>("Bar");
        auto* scrollBar = bar->addComponent<UIScrollBar>();
        auto strip = std::make_shared<SceneObject>("Strip");
        auto menuObject = std::make_shared<SceneObject>("Menu");
        menu = menuObject->addComponent<SliderMenu>();
        menu->HorizontalScrollBar = refTo(scrollBar);
        menu->Element_Width = 200.0f;
        menu->Element_Height = 120.0f;
        menu->Element_Scale = 1.5f;
        menu->Transition_In = 0.5f;
        menu->Transition_Out = 0.5f;
        menu->DesktopPlatform = true; // the position stays where the test puts it
        for (int i = 0; i < count; ++i) {
            auto thumbnail = std::make_shared<SceneObject>("Thumb" + std::to_string(i));
            thumbnail->addComponent<UIRect>();
            menu->LevelThumbnails.push_back(strip->addChild(thumbnail)->ref());
        }
        scene->addRoot(bar);
        scene->addRoot(strip);
        scene->addRoot(menuObject);
        strip_ = scene->find("Strip");
        bar_ = scrollBar;
        engine.setScene(std::move(scene));
        engine.step();
    }

    SceneObject& thumb(int i) { return *strip_->find("Thumb" + std::to_string(i)); }

    Engine engine;
    SliderMenu* menu = nullptr;
    UIScrollBar* bar_ = nullptr;
    SceneObject* strip_ = nullptr;
};

TEST_F(SliderMenuTest, CentredThumbnailGrowsAndComesToTheFrontWhileTheOthersShrinkBack) {
    build(3);
    EXPECT_FLOAT_EQ(menu->ScrollSteps, 0.5f);
    EXPECT_EQ(thumb(0).getComponent<UIRect>()->size, glm::vec2(200.0f, 120.0f));

    bar_->setValue(0.5f); // thumbnail 1's band
    for (int i = 0; i < 40; ++i) engine.step();
    EXPECT_NEAR(thumb(1).localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(thumb(1).localScale().y, 1.5f, 1e-4f);
    EXPECT_EQ(thumb(1).localScale().z, 0.0f);
    EXPECT_NEAR(thumb(0).localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(strip_->children().back().get(), &thumb(1));

    bar_->setValue(1.0f); // the last thumbnail's band: the middle one shrinks back
    engine.step();
    EXPECT_NEAR(thumb(1).localScale().x, 1.25f, 1e-4f); // half-way back, by Transition_Out
    EXPECT_NEAR(thumb(2).localScale().x, 1.25f, 1e-4f); // half-way up, by Transition_In
    EXPECT_EQ(strip_->children().back().get(), &thumb(2));
}

TEST_F(SliderMenuTest, BandsCoverTheWholeBarAndBlendFactorsAreKeptWithinZeroToOne) {
    build(5); // s = 0.25: thumbnail j owns (0.125 + (j-1)/4, 0.125 + j/4]
    struct Case {
        float position;
        int thumbnail;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.125f, 0}, Case{0.126f, 1}, Case{0.3f, 1}, Case{0.875f, 3},
                          Case{0.88f, 4}, Case{1.0f, 4}})
        EXPECT_EQ(menu->thumbnailAt(c.position), c.thumbnail) << "position " << c.position;

    menu->Transition_In = 7.0f; // taken as 1: the centred thumbnail jumps straight to its scale
    bar_->setValue(0.0f);
    engine.step();
    EXPECT_FLOAT_EQ(thumb(0).localScale().x, 1.5f);
}

TEST_F(SliderMenuTest, OneThumbnailHasNoBandAndStaysAtItsNaturalSize) {
    build(1);
    EXPECT_EQ(menu->ScrollSteps, 0.0f);
    EXPECT_EQ(menu->thumbnailAt(0.0f), -1);
    bar_->setValue(0.3f);
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_FLOAT_EQ(thumb(0).localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bar_->value, 0.3f);
}

} // namespace
