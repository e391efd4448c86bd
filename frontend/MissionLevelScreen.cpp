/*
 * Drives the four mission level screens with one body of code, reading what differs from the
 * MissionGroup row that the constructor bound to group_. onBegin turns the stored count into
 * levelOpen, and onTick unlocks that many buttons. A level press runs levelPressed, which shows
 * the overlay through OnLoading and leaves the chosen index in GlobalScripts::CurrLevelIndex.
 * After the row's delay NextScene requests the level scene.
 */
#include "frontend/MissionLevelScreen.hpp"

#include <algorithm>

#include "frontend/ButtonClick.hpp"
#include "frontend/GlobalScripts.hpp"
#include "frontend/SceneOrder.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/ui/UIButton.hpp"

namespace game {

using Load = MissionGroup::Load;

// clang-format off
const MissionGroup kMissionGroups[4] = {
    //  key          diagnostic prefix        back field     fetch  base back  ad on back  ad on press  lvl-1 loads delay  NextScene        ad after  bar
    {keys::Tank1, "Open Tanks1 Level: ", "button_back", true,  0,  1, true,  true,  1, 0.0f,  Load::AtOnce,     true,  true},
    {keys::Tank2, "Open Truck2 Level: ", "backBtn",     false, 10, 2, false, false, 1, 3.0f,  Load::Background, false, false},
    {keys::Tank3, "Open Truck1 Level: ", "backBtn",     false, 20, 3, false, false, 2, 3.0f,  Load::Background, false, false},
    {keys::Tank4, "Open Truck1 Level: ", "backBtn",     false, 30, 4, false, false, 2, 10.0f, Load::AtOnce,     false, false},
};
// clang-format on

const platform::ComponentType& MissionLevelScreen::staticType() {
    using platform::op;
    using S = MissionLevelScreen;
    // Never made on its own: only the four screens' types are registered.
    static const platform::ComponentType type{
        "MissionLevelScreen",
        nullptr,
        {op<&S::OnBtnLevel1>("OnBtnLevel1", "Starts level 1 of the group"),
         op<&S::OnBtnLevel2>("OnBtnLevel2", "Starts level 2 of the group"),
         op<&S::OnBtnLevel3>("OnBtnLevel3", "Starts level 3 of the group"),
         op<&S::OnBtnLevel4>("OnBtnLevel4", "Starts level 4 of the group"),
         op<&S::OnBtnLevel5>("OnBtnLevel5", "Starts level 5 of the group"),
         op<&S::OnBtnLevel6>("OnBtnLevel6", "Starts level 6 of the group"),
         op<&S::OnBtnLevel7>("OnBtnLevel7", "Starts level 7 of the group"),
         op<&S::OnBtnLevel8>("OnBtnLevel8", "Starts level 8 of the group"),
         op<&S::OnBtnLevel9>("OnBtnLevel9", "Starts level 9 of the group"),
         op<&S::OnBtnLevel10>("OnBtnLevel10", "Starts level 10 of the group"),
         op<&S::OnBtnBack>("OnBtnBack", "Goes back to the mode screen"),
         op<&S::OnLoading>("OnLoading", "Shows the loading overlay and loads the level after a delay"),
         op<&S::NextScene>("NextScene", "Loads the level scene")},
        nullptr,
        false,
        true,
        true,
        "The part the four mission level screens share"};
    // The local static is built on the first call, so code that runs during another file's static
    // initialisation still gets a finished object.
    return type;
}

void MissionLevelScreen::describe(platform::FieldVisitor& v) {
    v.required("loading", loading, "Loading overlay");
    v.required("back", back, "Back panel hidden while the level loads");
    // group_ is set in the constructor, so the row's name is at hand by the time describe runs.
    v.required(group_->backField, backButton, "Back button of the screen");
    v.required("buttonSound", buttonSound, "Clip of the buttons");
    v.required("levelsContent", levelsContent, "The level buttons, unlocked in order");
    v.runtime("levelOpen", levelOpen, "Levels of this group unlocked");
}

void MissionLevelScreen::onBegin() {
    if (group_->fetchesAndRunsClock) {
        engine().service<platform::AdNetwork>().fetchRewarded();
        // The group 1 loading bar advances by game time and would stay empty on a stopped clock.
        // The other rows leave the scale as the mode screen's onBegin set it.
        clock().setTimeScale(1.0f);
    }
    // Logged before the correction, so the line shows the raw count: a stored 0 appears here as 0,
    // while levelOpen becomes 1.
    log(std::string(group_->prefix) + std::to_string(keys::read(store(), group_->key)));
    // A count of 11 (the tenth level won again) reads back as 10.
    levelOpen = keys::correctStored(store(), group_->key, keys::kTankCorrection);
    // This only reports the entry; onTick passes over the missing button but still hides the lock.
    for (std::size_t i = 0; i < levelsContent.size(); ++i)
        if (levelsContent[i] && !levelsContent[i]->getComponent<platform::UIButton>())
            log(std::string(type().name) + ": levelsContent[" + std::to_string(i) + "] (" + levelsContent[i]->path() +
                ") has no UIButton to enable");
}

void MissionLevelScreen::onTick() {
    // A negative count cast to size_t would turn huge and unlock the whole list, hence the floor
    // of 0. With levelOpen 3 the loop handles indices 0 to 2; later entries keep the state the
    // scene gave them, as nothing here locks a button.
    const std::size_t open = static_cast<std::size_t>(std::max(levelOpen, 0));
    for (std::size_t i = 0; i < open && i < levelsContent.size(); ++i) {
        platform::SceneObject* entry = levelsContent[i].get();
        if (!entry) continue;
        if (auto* button = entry->getComponent<platform::UIButton>()) button->interactable = true;
        if (auto* lock = entry->child(0)) lock->setActive(false);
    }
}

void MissionLevelScreen::levelPressed(int level) {
    playClick(*this, buttonSound);
    OnLoading();
    if (group_->adOnLevelPress) engine().service<platform::AdNetwork>().showInterstitial();
    // Levels count from 1 but indices from the row's base: level 4 of group 3 gives 20 + 4 - 1 =
    // 23.
    GlobalScripts::CurrLevelIndex = group_->baseIndex + level - 1;
    // The call above is the first loading, so extra starts at 1: a row value of 2 adds one more
    // OnLoading, for level 1 only.
    for (int extra = 1; level == 1 && extra < group_->loadingsOnLevelOne; ++extra) OnLoading();
}

void MissionLevelScreen::OnLoading() {
    // Both ways back are hidden before the delay starts, so the player cannot leave while
    // NextScene is pending.
    backButton->setActive(false);
    back->setActive(false);
    loading->setActive(true);
    // NextScene is requested by its text name, which has to match its entry in staticType.
    invoke("NextScene", group_->delay);
    if (group_->progressBar) startLoadingRoutine();
}

void MissionLevelScreen::NextScene() {
    // Repeated requests of the level scene are merged by the scene loader: it comes up once.
    if (group_->load == Load::AtOnce)
        scenes().load(SceneOrder::kLevelScene);
    else
        scenes().loadAsync(SceneOrder::kLevelScene);
    if (group_->adAfterLoad) engine().service<platform::AdNetwork>().showInterstitial();
}

void MissionLevelScreen::OnBtnBack() {
    playClick(*this, buttonSound);
    // Each row's distance leads to build index 1: 2 - 1 for group 1, 5 - 4 for group 4. Moving a
    // level screen in the build order means changing its backDistance too.
    scenes().load(scene().buildIndex() - group_->backDistance);
    if (group_->adOnBack) engine().service<platform::AdNetwork>().showInterstitial();
}

} // namespace game
