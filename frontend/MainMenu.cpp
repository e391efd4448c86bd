/*
 * Handles the presses of the main menu, which can be bound through the operations registered at
 * the end. Play and Continue load the next scene in build order, the link buttons open addresses
 * kept in the build settings, and Exit swaps three buttons for a dialog that ButtonYes or ButtonNo
 * answers. Ads come from an engine service, which onBegin starts before the handlers use it.
 */
#include "frontend/MainMenu.hpp"

#include <string>

#include "frontend/ButtonClick.hpp"
#include "platform/packages/AdNetwork.hpp"

namespace game {

// Static, so the value outlasts a scene change; HorseSelection sets it to true when it begins.
bool MainMenu::mainmenufirst = true;
bool MainMenu::adsalternative = true;

namespace {
platform::AdNetwork& ads(const platform::LogicComponent& c) { return c.engine().service<platform::AdNetwork>(); }
} // namespace

void MainMenu::describe(platform::FieldVisitor& v) {
    v.required("dialogexit", dialogexit, "The are-you-sure dialog for quitting");
    v.required("play", play, "The play button");
    v.required("feedback", feedback, "The feedback button");
    v.required("exitbt", exitbt, "The quit button");
    v.required("buttonSound", buttonSound, "Clip of the buttons");
}

void MainMenu::onBegin() {
    ads(*this).start(scenes().buildList().setting("adPublisherId"), 0);
    // Fetched early so that an ad may be ready by the time Exit asks for one.
    ads(*this).fetchRewarded();
}

void MainMenu::Play() {
    playClick(*this, buttonSound);
    scenes().load(scene().buildIndex() + 1);
    // The next scene is asked for before the ad is shown; Continue takes the same path without an
    // ad.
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

// Swaps the three buttons for the dialog, and ButtonNo undoes these four changes. The rewarded ad
// is shown if one is available; the dialog opens either way.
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

// Looks the link up by setting name at the time of the press. When openLink returns false, the log
// names the setting and quotes its value, and the menu stays as it was.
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
FS_REGISTER_COMPONENT(MainMenu, "The main menu: play, links, and quitting after a question",
                      op<&MainMenu::Play>("Play", "Goes on to the mode screen"),
                      op<&MainMenu::Continue>("Continue", "Goes on to the mode screen"),
                      op<&MainMenu::FeedBack>("FeedBack", "Opens the store page"),
                      op<&MainMenu::privacy>("privacy", "Opens the privacy policy"),
                      op<&MainMenu::moreapps>("moreapps", "Opens the more-apps page"),
                      op<&MainMenu::Exit>("Exit", "Asks whether to quit"),
                      op<&MainMenu::ButtonYes>("ButtonYes", "Quits the game"),
                      op<&MainMenu::ButtonNo>("ButtonNo", "Closes the quit question"))
FS_REGISTER_STATIC(MainMenu, mainmenufirst)
FS_REGISTER_STATIC(MainMenu, adsalternative)
