/*
 * Shows the level's result, pause and commercial-break panels and answers their buttons. A call
 * that reports a result or a pause hides the HUD, opens its panel and stops the clock, and only
 * then offers a rewarded ad. A win also goes through applyUnlockingRule, which may open the next
 * level in the stored counts. The diaCalled flag lets only the first of Dia_Success and Dia_Failed
 * show its panel in a level, while the static members give other classes the current instance and
 * two flags. Apart from Btn_Next and resetLevel, the methods leave scene loads to GameManager1.
 */
#include "levelplay/GameDialogs.hpp"

#include <string>

#include "frontend/ButtonClick.hpp"
#include "frontend/GlobalScripts.hpp"
#include "frontend/SavedKeys.hpp"
#include "frontend/SceneOrder.hpp"
#include "levelplay/GameManager1.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/packages/SniperRig.hpp"

namespace game {

platform::Ref<GameDialogs> GameDialogs::instance;
bool GameDialogs::isGameOver = false;
bool GameDialogs::rateUsFlag = false;

namespace {

// The level's music plays on the main camera.
platform::AudioSource* music(const platform::Scene& scene) {
    // Gives null both when no object carries the tag and when the camera has no AudioSource, so
    // callers test the result before using it.
    platform::SceneObject* camera = scene.findWithTag("MainCamera");
    return camera ? camera->getComponent<platform::AudioSource>() : nullptr;
}

// The first level index of each mission group and its count of unlocked levels.
struct Group {
    // A group covers ten indices, from first to first + 9.
    int first;
    keys::IntKey key;
};
// The ranges 0-9, 10-19, 20-29 and 30-39 do not overlap, so a won level raises one count at most,
// and an index outside them raises none.
constexpr Group kGroups[] = {{0, keys::Tank1}, {10, keys::Tank2}, {20, keys::Tank3}, {30, keys::Tank4}};

} // namespace

void GameDialogs::describe(platform::FieldVisitor& v) {
    v.required("successPanel", successPanel, "Panel shown when the level is won");
    v.required("failedPanel", failedPanel, "Panel shown when the level is lost or time is up");
    v.required("pausedPanel", pausedPanel, "Panel shown while paused");
    v.scene("GameControls", GameControls, "Gameplay controls hidden by a result");
    v.required("commercialpanel", commercialpanel, "Commercial-break panel");
    v.required("PauseBtn", PauseBtn, "The pause button");
    v.scene("mobileControls", mobileControls, "Touch controls, switched by the level flow");
    v.required("skipbtn", skipbtn, "Skip button of the story");
    v.required("RccCanvas", RccCanvas, "The HUD canvas");
    v.scene("lvlComplete", lvlComplete, "Clip played when the level is won");
    v.scene("lvlFail", lvlFail, "Clip played when the level is lost");
    v.scene("buttonSound", buttonSound, "Clip of the buttons");
    v.runtime("diaCalled", diaCalled, "A result was shown in this level");
}

// The newest dialogs take over the static reference, which is how GameManager1 reaches those of
// the scene now loaded.
void GameDialogs::onCreated() { instance = platform::refTo(this); }

// Static flags outlive a scene reload, so a new level has to clear them; otherwise isGameOver
// would still be true from the last result. Fetching the ad this early gives it time to arrive
// before a panel offers it.
void GameDialogs::onBegin() {
    engine().service<platform::AdNetwork>().fetchRewarded();
    isGameOver = false;
    diaCalled = false;
    rateUsFlag = false;
}

// PauseBtn must be set here, whereas GameControls may be absent because hideGameControls tests it.
void GameDialogs::ClearUI() {
    platform::SniperRig::setGunDisplay(scene(), false);
    PauseBtn->setActive(false);
    hideGameControls();
}

void GameDialogs::ShowUI() {
    platform::SniperRig::setGunDisplay(scene(), true);
    if (PauseBtn) PauseBtn->setActive(true);
}

// The inventory key is reset before the diaCalled test, so it is written even when the call comes
// too late to count as the result.
void GameDialogs::Dia_Success() {
    keys::write(store(), keys::InventoryStoredToLoad, 0);
    log("misionsucess");
    log("Tank2" + std::to_string(keys::read(store(), keys::Tank2)));
    log("CurrLevelIndex" + std::to_string(GlobalScripts::CurrLevelIndex));
    // Success and failure are exclusive: whichever comes first in a level is the result.
    if (diaCalled) return;
    diaCalled = true;
    isGameOver = true;
    ClearUI();
    play(lvlComplete);
    successPanel->setActive(true);
    applyUnlockingRule(GlobalScripts::CurrLevelIndex);
    PauseBtn->setActive(false);
    // Time scale 0 halts game time behind the panel until something sets it to 1 again, as
    // Btn_Restart and Btn_Resume do.
    clock().setTimeScale(0.0f);
    offerRewardedAd();
}

// Compares the won level's place in its group, counted from 1, with the group's stored count.
// Winning index 12 gives 12 - 10 + 1 = 3: a stored Tank2 count of 3 becomes 4, but a count of 5
// stays, so replaying an earlier level changes nothing.
void GameDialogs::applyUnlockingRule(int i) {
    // A group's count rises only when the level won is its highest unlocked one.
    for (const Group& g : kGroups) {
        // These logs are written on every win, whichever group the level belongs to, because they
        // come before the range test.
        if (g.first == 10) {
            const std::string levelOpen = std::to_string(keys::read(store(), keys::LevelOpen));
            log("levelopen" + levelOpen);
            log("levelopenafter" + levelOpen);
        }
        if (i < g.first || i > g.first + 9) continue;
        if (g.first == 10) log("inCurrLevelIndex" + std::to_string(i));
        const int unlocked = i - g.first + 1;
        if (store().getInt(g.key.name) == unlocked) keys::write(store(), g.key, unlocked + 1);
    }
}

// The music stops even when a result is already showing, since this comes before the diaCalled
// test.
void GameDialogs::Dia_Failed() {
    if (auto* source = music(scene())) source->stop();
    if (diaCalled) return;
    diaCalled = true;
    isGameOver = true;
    play(lvlFail);
    hideGameControls();
    ClearUI();
    failedPanel->setActive(true);
    const int failures = keys::read(store(), keys::OnFail);
    // Counts failures in a cycle of five: a stored 3 becomes 4, and a stored 4 goes back to 0.
    keys::write(store(), keys::OnFail, failures < 4 ? failures + 1 : 0);
    PauseBtn->setActive(false);
    clock().setTimeScale(0.0f);
    offerRewardedAd();
}

// Shares failedPanel with Dia_Failed, but plays no clip and leaves the OnFail count alone.
void GameDialogs::Dia_TimesUp() {
    keys::write(store(), keys::InventoryStoredToLoad, 0);
    clock().setTimeScale(0.0f);
    hideGameControls();
    PauseBtn->setActive(false);
    ClearUI();
    failedPanel->setActive(true);
    offerRewardedAd();
}

void GameDialogs::Dia_Paused() {
    play(buttonSound);
    clock().setTimeScale(0.0f);
    hideGameControls();
    pausedPanel->setActive(true);
    ClearUI();
    offerRewardedAd();
}

// Leaves the clock alone; GameManager1::OnTapResume sets it to 1 before calling this.
void GameDialogs::Dia_Resume() {
    play(buttonSound);
    ShowUI();
    PauseBtn->setActive(true);
    pausedPanel->setActive(false);
}

void GameDialogs::Dia_CommercialBreak() {
    ClearUI();
    commercialpanel->setActive(true);
    rateUsFlag = false;
}

void GameDialogs::Btn_Main() {
    play(buttonSound);
    offerRewardedAd();
}

void GameDialogs::Btn_Restart() {
    keys::write(store(), keys::InventoryStoredToLoad, 0);
    play(buttonSound);
    clock().setTimeScale(1.0f);
    offerRewardedAd();
}

void GameDialogs::Btn_Next() {
    log("Next Press");
    play(buttonSound);
    // Compared before adding, so that no stored index can overflow on the way to the wrap.
    const int current = GlobalScripts::CurrLevelIndex;
    // Index 12 becomes 13, while 13 or anything above goes back to 0.
    GlobalScripts::CurrLevelIndex = current >= 13 ? 0 : current + 1;
    scenes().load(scene().buildIndex());
    offerRewardedAd();
}

void GameDialogs::Btn_Resume() {
    log("btn_resue");
    play(buttonSound);
    PauseBtn->setActive(true);
    clock().setTimeScale(1.0f);
    if (auto* source = music(scene())) source->play();
}

void GameDialogs::resetLevel() {
    log("Restet");
    scenes().load(SceneOrder::kLevelScene);
    // The load happens at the end of the frame, so this still starts the scene being left.
    if (GameManager1* manager = GameManager1::instance.get())
        manager->StartGame();
    else
        log("GameDialogs.resetLevel: no GameManager1 in the level scene to start");
}

void GameDialogs::play(platform::AudioClip* clip) { playClick(*this, clip); }

void GameDialogs::hideGameControls() {
    if (GameControls) GameControls->setActive(false);
}

// Does nothing when no ad is ready, so the panels do not wait for one.
void GameDialogs::offerRewardedAd() {
    auto& ads = engine().service<platform::AdNetwork>();
    if (ads.isRewardedAvailable()) ads.showRewarded();
}

} // namespace game

using game::GameDialogs;
using platform::op;
// An op ties a method to the text name that buttons bind to, so renaming one here breaks those
// bindings although the code still compiles.
FS_REGISTER_COMPONENT(
    GameDialogs, "The level's result, pause and commercial-break panels and their buttons",
    op<&GameDialogs::ClearUI>("ClearUI", "Hides the gun display, the pause button and the gameplay controls"),
    op<&GameDialogs::ShowUI>("ShowUI", "Shows the gun display and the pause button"),
    op<&GameDialogs::Dia_Success>(
        "Dia_Success", "Shows the success panel; unlocks the next level when this one was the highest unlocked"),
    op<&GameDialogs::Dia_Failed>("Dia_Failed", "Shows the failure panel"),
    op<&GameDialogs::Dia_TimesUp>("Dia_TimesUp", "Shows the failure panel for time's up"),
    op<&GameDialogs::Dia_Paused>("Dia_Paused", "Shows the pause panel"),
    op<&GameDialogs::Dia_Resume>("Dia_Resume", "Hides the pause panel"),
    op<&GameDialogs::Dia_CommercialBreak>("Dia_CommercialBreak", "Shows the commercial-break panel"),
    op<&GameDialogs::Btn_Main>("Btn_Main", "Plays the click and offers a rewarded ad; the level flow loads the menu"),
    op<&GameDialogs::Btn_Restart>(
        "Btn_Restart", "Plays the click, restarts the clock and offers a rewarded ad; the level flow reloads"),
    op<&GameDialogs::Btn_Next>("Btn_Next", "Moves the level index on and reloads the level scene"),
    op<&GameDialogs::Btn_Resume>("Btn_Resume", "Carries on playing"),
    op<&GameDialogs::resetLevel>("resetLevel", "Reloads the level scene and starts it from the level flow"),
    op<&GameDialogs::PlayGame>("PlayGame", "Does nothing; kept for buttons bound to it"),
    op<&GameDialogs::HideBanner>("HideBanner", "Does nothing; kept for buttons bound to it"),
    op<&GameDialogs::ShowAdd>("ShowAdd", "Does nothing; kept for buttons bound to it"))
FS_REGISTER_STATIC(GameDialogs, instance)
FS_REGISTER_STATIC(GameDialogs, isGameOver)
FS_REGISTER_STATIC(GameDialogs, rateUsFlag)
