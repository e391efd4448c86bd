#include "frontend/MainMenu.hpp"

#include <string>

#include "frontend/ButtonClick.hpp"
#include "platform/packages/AdNetwork.hpp"

namespace game {

bool MainMenu::mainmenufirst = true;
bool MainMenu::adsalternative = true;

namespace {
platform::AdNetwork& ads(const platform::LogicComponent& c) { return c.engine().service<platform::AdNetwork>(); }
} // namespace

void MainMenu::describe(platform::FieldVisitor& v) {
    v.required("dialogexit", dialogexit);
    v.required("play", play);
    v.required("feedback", feedback);
    v.required("exitbt", exitbt);
    v.required("buttonSound", buttonSound);
}

void MainMenu::onBegin() {
    ads(*this).start(scenes().buildList().setting("adPublisherId"), 0);
    ads(*this).fetchRewarded();
}

void MainMenu::Play() {
    playClick(*this, buttonSound);
    scenes().load(scene().buildIndex() + 1);
    ads(*this).showInterstitial();
}

void MainMenu::Continue() {
    playClick(*this, buttonSound);
    scenes().load(scene().buildIndex() + 1);
}

void MainMenu::FeedBack() {
    playClick(*this, buttonSound);
    openSetting("storeLink");
}

void MainMenu::privacy() { openSetting("privacyLink"); }

void MainMenu::moreapps() {
    openSetting("moreAppsLink");
    playClick(*this, buttonSound);
}

void MainMenu::Exit() {
    playClick(*this, buttonSound);
    dialogexit->setActive(true);
    play->setActive(false);
    feedback->setActive(false);
    exitbt->setActive(false);
    if (ads(*this).isRewardedAvailable()) ads(*this).showRewarded();
}

void MainMenu::ButtonYes() {
    playClick(*this, buttonSound);
    engine().app().quit();
}

void MainMenu::ButtonNo() {
    playClick(*this, buttonSound);
    dialogexit->setActive(false);
    play->setActive(true);
    feedback->setActive(true);
    exitbt->setActive(true);
    ads(*this).showInterstitial();
}

void MainMenu::openSetting(std::string_view setting) {
    const std::string link = scenes().buildList().setting(setting);
    // The browser is the system's concern; a build without the link only says so.
    if (!engine().app().openLink(link))
        log("MainMenu: the build setting \"" + std::string(setting) + "\" holds no http(s) link to open (\"" + link +
            "\")");
}

} // namespace game

using game::MainMenu;
using platform::op;
FS_REGISTER_COMPONENT(MainMenu, op<&MainMenu::Play>("Play"), op<&MainMenu::Continue>("Continue"),
                      op<&MainMenu::FeedBack>("FeedBack"), op<&MainMenu::privacy>("privacy"),
                      op<&MainMenu::moreapps>("moreapps"), op<&MainMenu::Exit>("Exit"),
                      op<&MainMenu::ButtonYes>("ButtonYes"), op<&MainMenu::ButtonNo>("ButtonNo"))
FS_REGISTER_STATIC(MainMenu, mainmenufirst)
FS_REGISTER_STATIC(MainMenu, adsalternative)
