/*
 * Runs the screen where the player picks mission play or free battle. Missions opens the group
 * list, and ChangeScene goes on to a group's level screen. FreeBattle instead fills in the mode,
 * level index and environment itself, then shows the overlay until NextScene loads the level
 * scene. The choices reach later scenes through the settings store and
 * GlobalScripts::CurrLevelIndex, so they are written before the load is requested.
 */
#include "frontend/MissionSelection.hpp"

#include <algorithm>

#include "frontend/ButtonClick.hpp"
#include "frontend/GlobalScripts.hpp"
#include "frontend/SavedKeys.hpp"
#include "frontend/SceneOrder.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/ui/UIButton.hpp"

namespace game {

std::string MissionSelection::levelLoaded;

void MissionSelection::describe(platform::FieldVisitor& v) {
    v.required("buttonSound", buttonSound, "Clip of the buttons");
    v.required("loading", loading, "Loading overlay");
    v.required("bg", bg, "Background picture");
    v.required("scroll", scroll, "List of mission groups");
    v.required("btns", btns, "Panel of the screen buttons, hidden while loading");
    v.required("missions", missions, "The missions button");
    v.required("freebattle", freebattle, "The free battle button");
    v.required("levelsContent", levelsContent, "The mission group buttons, unlocked in order");
    v.runtime("levelOpen", levelOpen, "Mission groups unlocked");
}

void MissionSelection::onCreated() {
    // Shows the raw stored count; the second log line below shows the corrected one. A 0 becomes
    // 1, a 2 stays 2, and a 7 becomes 3.
    log("Levlssss" + std::to_string(keys::read(store(), keys::LevelOpen)));
    // Nothing in the game raises the count above 1: the scene decides which further groups are open.
    levelOpen = keys::correctStored(store(), keys::LevelOpen, keys::kLevelOpenCorrection);
    log(std::to_string(levelOpen));
}

void MissionSelection::onBegin() {
    // A level left through its main-menu button keeps the clock stopped.
    clock().setTimeScale(1.0f);
    // Mission play is the default on each visit, which also clears the 2 left by an earlier free
    // battle.
    keys::write(store(), keys::Mode, 0);
    for (std::size_t i = 0; i < levelsContent.size(); ++i)
        if (levelsContent[i] && !levelsContent[i]->getComponent<platform::UIButton>())
            log("MissionSelection: levelsContent[" + std::to_string(i) + "] (" + levelsContent[i]->path() +
                ") has no UIButton to enable");
}

void MissionSelection::onTick() {
    // The floor of 0 keeps a negative count from becoming a huge size_t that would enable the
    // whole list. Buttons past the count are not touched, so they keep the state set in the scene.
    const std::size_t open = static_cast<std::size_t>(std::max(levelOpen, 0));
    for (std::size_t i = 0; i < open && i < levelsContent.size(); ++i)
        if (auto* button = levelsContent[i] ? levelsContent[i]->getComponent<platform::UIButton>() : nullptr)
            button->interactable = true;
}

// The number is stored as given, and the log line reads it back from the store rather than echoing
// the argument.
void MissionSelection::SelectWeather(int sneneNumber) {
    keys::write(store(), keys::Enviroment, sneneNumber);
    log(std::to_string(keys::read(store(), keys::Enviroment)));
}

// Swaps the two mode buttons for the group list; no method of this class shows them again.
void MissionSelection::Missions() {
    scroll->setActive(true);
    missions->setActive(false);
    freebattle->setActive(false);
}

void MissionSelection::ChangeScene(std::string sceneName) {
    playClick(*this, buttonSound);
    // sceneName is empty or unspecified after the move, so the load has to use levelLoaded.
    levelLoaded = std::move(sceneName);
    // By name through the build list only: an unknown name is logged and nothing loads.
    scenes().load(levelLoaded);
}

void MissionSelection::FreeBattle() {
    playClick(*this, buttonSound);
    // Mode has to become 2 here because onBegin stored 0. Level index 10 is also level 1 of
    // mission group 2 (10 + 1 - 1), so the index alone does not tell free battle from a mission.
    keys::write(store(), keys::Mode, 2);
    GlobalScripts::CurrLevelIndex = kFreeBattleLevel;
    // Replaces whatever SelectWeather stored before, and the value stays in the store after the
    // battle.
    keys::write(store(), keys::Enviroment, kFreeBattleEnvironment);
    OnLoading1();
    log(std::to_string(keys::read(store(), keys::Mode)));
}

void MissionSelection::OnLoading1() {
    missions->setActive(false);
    freebattle->setActive(false);
    bg->setActive(false);
    scroll->setActive(false);
    btns->setActive(false);
    loading->setActive(true);
    // The text must match the name under which NextScene is registered below. The overlay covers
    // the whole wait, with the other panels hidden so that no second choice can be made.
    invoke("NextScene", kFreeBattleDelay);
}

void MissionSelection::NextScene() { scenes().load(SceneOrder::kLevelScene); }

void MissionSelection::OnBtnBack() {
    playClick(*this, buttonSound);
    // This screen has build index 1, so one step back is the main menu at 0.
    scenes().load(scene().buildIndex() - 1);
    engine().service<platform::AdNetwork>().showInterstitial();
}

} // namespace game

using game::MissionSelection;
using platform::op;
FS_REGISTER_COMPONENT(MissionSelection, "Mode and environment screen: mission groups and free battle",
                      op<&MissionSelection::SelectWeather>("SelectWeather", "Stores the chosen environment"),
                      op<&MissionSelection::Missions>("Missions", "Opens the list of mission groups"),
                      platform::sceneOp<&MissionSelection::ChangeScene>("ChangeScene",
                                                                        "Opens the level screen of a mission group"),
                      op<&MissionSelection::FreeBattle>("FreeBattle", "Starts free battle after the loading overlay"),
                      op<&MissionSelection::OnBtnBack>("OnBtnBack", "Goes back to the main menu"),
                      op<&MissionSelection::OnLoading1>("OnLoading1", "Shows the loading overlay"),
                      op<&MissionSelection::NextScene>("NextScene", "Loads the level scene"))
FS_REGISTER_STATIC(MissionSelection, levelLoaded)
