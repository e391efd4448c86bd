// The window's links on the game's own main menu: each press of Rate Us, Privacy or More Games
// opens its build-list link once; a link the build list does not name is never opened.

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "window/LinkOpener.hpp"

namespace {

// Each test starts from a fresh engine with scene 0 of the build list loaded and stepped once.
// `opened` keeps every URL handed to the fake browser in order, including those it answers with an
// error.
struct MainMenuWithLinks : ::testing::Test {
    platform::Engine engine;
    platform::BuildList list;
    std::vector<std::string> opened;
    std::string browserError; // what the fake browser answers

    void SetUp() override {
        ASSERT_EQ(platform::readBuildList(std::filesystem::path(FS_DEFAULT_SCENES) / "build.json", list), "");
        // The list goes to the engine before loadSceneNow(0), since the index is looked up in it.
        // Statics are reset first because the registry is shared by the whole process and may hold
        // what an earlier test left.
        engine.scenes().setBuildList(list);
        platform::StaticsRegistry::instance().resetAll();
        ASSERT_EQ(engine.loadSceneNow(0), "");
        engine.step();
    }
    window::LinkOpener opener() {
        // The callback captures the fixture, so it reads `browserError` at each call, and the
        // opener must not outlive the test. An empty answer counts as success.
        return window::LinkOpener(list, [this](const std::string& url) {
            opened.push_back(url);
            return browserError;
        });
    }
    // The press is only queued, so the engine has to step before openNew can find a link the
    // button asked for.
    void press(window::LinkOpener& links, const char* button) {
        platform::SceneObject* object = engine.scene().find(button);
        ASSERT_NE(object, nullptr) << button;
        engine.ui().queuePress(*object);
        engine.step();
        links.openNew(engine.app(), engine.log());
    }
    bool logged(const std::string& line) const {
        const auto& lines = engine.log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(MainMenuWithLinks, EachPressOpensItsBuildListLinkOnce) {
    window::LinkOpener links = opener();
    press(links, "Canvas/Feedback");
    press(links, "Canvas/Privacy");
    press(links, "Canvas/MoreApps");
    press(links, "Canvas/Privacy");
    // Frames without a press open nothing more.
    for (int i = 0; i < 10; ++i) {
        engine.step();
        links.openNew(engine.app(), engine.log());
    }
    const std::string store = list.setting("storeLink"), privacy = list.setting("privacyLink"),
                      more = list.setting("moreAppsLink");
    ASSERT_FALSE(store.empty() || privacy.empty() || more.empty());
    // Privacy was pressed twice and is expected twice: links are opened per press, not once per
    // distinct URL.
    EXPECT_EQ(opened, (std::vector<std::string>{store, privacy, more, privacy}));
    EXPECT_TRUE(logged("window: opened " + privacy + " in the browser"));
}

TEST_F(MainMenuWithLinks, ALinkTheBuildListDoesNotNameIsRefused) {
    window::LinkOpener links = opener();
    for (const char* url : {"https://example.com/elsewhere", "https://example.com/store/fieldstrike?x=1",
                            "http://127.0.0.1/", "https://example.com/store/fieldstrike "}) {
        // The app accepts any of these requests; the refusal comes later, in openNew. A query or a
        // trailing space is enough to make a link a different one.
        ASSERT_TRUE(engine.app().openLink(url));
        links.openNew(engine.app(), engine.log());
        EXPECT_TRUE(logged(std::string("window: not opening \"") + url + "\": the build list names no such link"));
    }
    EXPECT_TRUE(opened.empty());
    // The build list's own links still open after them.
    press(links, "Canvas/MoreApps");
    EXPECT_EQ(opened, (std::vector<std::string>{list.setting("moreAppsLink")}));
}

TEST_F(MainMenuWithLinks, ABrowserThatFailsIsLoggedAndNotRetried) {
    browserError = "no browser";
    window::LinkOpener links = opener();
    press(links, "Canvas/Privacy");
    // A further frame without a press: a failed link still waiting would be opened again here and
    // make the count 2.
    engine.step();
    links.openNew(engine.app(), engine.log());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(logged("window: the browser did not open " + list.setting("privacyLink") + ": no browser"));
}

} // namespace
