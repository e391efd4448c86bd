// A person's mouse on the game's own main menu: a click on Play, through the window's input
// mapping, goes on to the mode screen, as a finger would.

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/ui/UIRect.hpp"
#include "window/InputMapper.hpp"

TEST(PlayerInput, AMouseClickOnPlayLeavesTheMainMenu) {
    platform::Engine engine;
    platform::BuildList list;
    ASSERT_EQ(platform::readBuildList(std::filesystem::path(FS_DEFAULT_SCENES) / "build.json", list), "");
    engine.scenes().setBuildList(list);
    platform::StaticsRegistry::instance().resetAll();
    ASSERT_EQ(engine.loadSceneNow(0), "");
    window::InputMapper mouse;
    const auto frame = [&] {
        mouse.stage(engine.input());
        engine.step();
    };
    frame();
    const platform::SceneObject* play = engine.scene().find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    const glm::vec2 at = play->getComponent<platform::UIRect>()->screenRect(engine.input().screen()).center();

    // Beside the button, nothing happens.
    mouse.mouseButton(0, true, at + glm::vec2(0, 200));
    frame();
    mouse.mouseButton(0, false, at + glm::vec2(0, 200));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(engine.scene().name(), "Mainmenu");

    mouse.mouseButton(0, true, at);
    frame();
    mouse.mouseButton(0, false, at);
    for (int i = 0; i < 120 && engine.scene().name() == "Mainmenu"; ++i) frame();
    EXPECT_EQ(engine.scene().name(), "ModeSelection");
}
