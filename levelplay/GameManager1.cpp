/*
 * Drives a level from its intro to its end by setting the clock, switching a few buttons and
 * passing the rest on to GameDialogs. After a short wait StratGameAfterIntro freezes the level
 * until StartGame is called; the pause, resume, restart, menu and next handlers then pair a clock
 * change or a scene load with the matching dialog call. Results come at once or through invoke
 * after a delay, and both ways end in OnSuccess or OnFail. The dialogs are fetched through
 * dialogs(), so clock changes and scene loads still happen in a scene without them.
 */
#include "levelplay/GameManager1.hpp"

#include "frontend/ButtonClick.hpp"
#include "frontend/SavedKeys.hpp"
#include "frontend/SceneOrder.hpp"
#include "levelplay/GameDialogs.hpp"

namespace game {

platform::Ref<GameManager1> GameManager1::instance;

void GameManager1::describe(platform::FieldVisitor& v) {
    v.required("PlayButton", PlayButton, "Button that starts the level after the intro");
    v.required("AttemptImage", AttemptImage, "Picture of the attempts left");
    v.required("CAdd", CAdd, "The commercial-break panel");
    v.required("obj1", obj1, "Decides whether closing the break brings the controls back");
    v.required("ContinueBtn", ContinueBtn, "Continue button on the success panel");
    v.scene("buttonSound", buttonSound, "Clip of the buttons");
    v.runtime("addcall", addcall, "Where the alternate-ad cycle stands");
    v.runtime("restart", restart, "A restart is under way");
}

// The restart flag goes back to false only here, so the manager of a reloaded level accepts a
// restart again. The ad cycle likewise begins at 0 in each level.
void GameManager1::onCreated() {
    addcall = 0;
    restart = false;
    instance = platform::refTo(this);
}

void GameManager1::onBegin() { startRoutine(waitThenReady()); }

// Suspends for half a second instead of blocking, so the level's first frames run before the clock
// is stopped.
platform::StepRoutine GameManager1::waitThenReady() {
    co_await platform::waitSeconds(0.5);
    log("dgdghdfsuigy");
    StratGameAfterIntro();
    log("dgdghdfsuigy");
}

// Looks the dialogs up afresh on each call rather than keeping a pointer, because the instance
// changes with the scene. Callers must test for null.
GameDialogs* GameManager1::dialogs() {
    GameDialogs* d = GameDialogs::instance.get();
    if (!d) log("GameManager1: the level scene has no GameDialogs");
    return d;
}

// Hides the HUD canvas and stops the clock, so the level stands still behind the play button until
// StartGame shows the canvas and sets the clock to 1.
void GameManager1::StratGameAfterIntro() {
    GameDialogs* d = dialogs();
    if (d) d->RccCanvas->setActive(false);
    log("dgdghdfsuigy");
    PlayButton->setActive(true);
    if (d) d->PauseBtn->setActive(true);
    log("dgdghdfsuigy");
    clock().setTimeScale(0.0f);
}

// Adds two things to StartTheGamePlay: the click, and the return of the RccCanvas that
// StratGameAfterIntro hid.
void GameManager1::StartGame() {
    playClick(*this, buttonSound);
    StartTheGamePlay();
    if (GameDialogs* d = dialogs()) d->RccCanvas->setActive(true);
}

void GameManager1::StartTheGamePlay() {
    clock().setTimeScale(1.0f);
    if (GameDialogs* d = dialogs()) d->ShowUI();
}

void GameManager1::OnTapPause() {
    GameDialogs* d = dialogs();
    if (d) d->ClearUI();
    clock().setTimeScale(0.0f);
    if (d) d->Dia_Paused();
}

// The clock has to be set here because Dia_Resume only restores the UI and closes the panel.
void GameManager1::OnTapResume() {
    clock().setTimeScale(1.0f);
    if (GameDialogs* d = dialogs()) d->Dia_Resume();
}

void GameManager1::OnTapRestart() {
    // One reload per level, however often the button is pressed before it completes.
    if (restart) return;
    restart = true;
    clock().setTimeScale(1.0f);
    if (GameDialogs* d = dialogs()) d->Btn_Restart();
    // The scene runs on until the asynchronous load is done, which leaves time for the further
    // presses that the restart flag turns away.
    scenes().loadAsync(scenes().activeName());
}

void GameManager1::OnTapMain() {
    if (GameDialogs* d = dialogs()) d->Btn_Main();
    // The clock stays as it is; the mode screen sets it going again.
    scenes().load(SceneOrder::kMainMenu);
}

void GameManager1::OnTapNext() {
    if (GameDialogs* d = dialogs()) d->Btn_Next();
    // Requested after the dialogs' reload, so this one decides: the player arrives on the mode screen.
    scenes().load(SceneOrder::kModeSelection);
    // A result panel has left the clock at 0, and without this the next screen would begin with
    // game time stopped.
    clock().setTimeScale(1.0f);
}

// Only schedules the failure. If a success is shown before the time is up, the diaCalled test in
// Dia_Failed keeps the failure panel from opening.
void GameManager1::OnFailAfter(float time) { invoke("OnFail", time); }

void GameManager1::OnFail() {
    if (GameDialogs* d = dialogs()) d->Dia_Failed();
}

// The pause button goes away for the five seconds before the win, so the player cannot pause with
// it in between.
void GameManager1::OnSuccessAfter() {
    if (GameDialogs* d = dialogs()) d->PauseBtn->setActive(false);
    invoke("OnSuccess", 5.0f);
}

// Passing true hides ContinueBtn; passing false leaves it as it is rather than showing it.
void GameManager1::OnSuccessAfter(bool NoNext) {
    if (NoNext) ContinueBtn->setActive(false);
    if (GameDialogs* d = dialogs()) {
        if (d->mobileControls) d->mobileControls->setActive(false);
        d->PauseBtn->setActive(false);
    }
    invoke("OnSuccess", 5.0f);
}

void GameManager1::OnSuccess() {
    if (GameDialogs* d = dialogs()) d->Dia_Success();
}

void GameManager1::HideAttempts() { AttemptImage->setActive(false); }

// Brings back what ShowAltAddsAfter hid: the pause button whenever there are dialogs, but the
// touch controls only while obj1 is active in the hierarchy.
void GameManager1::closeCAdds() {
    GameDialogs* d = dialogs();
    if (d && obj1->activeInHierarchy() && d->mobileControls) d->mobileControls->setActive(true);
    CAdd->setActive(false);
    if (d) d->PauseBtn->setActive(true);
    clock().setTimeScale(1.0f);
}

void GameManager1::ShowAltAdds() { ++addcall; }

void GameManager1::ShowAltAddsAfter() {
    if (GameDialogs* d = dialogs()) {
        if (d->mobileControls) d->mobileControls->setActive(false);
        d->PauseBtn->setActive(false);
    }
    // The rating prompt's turn comes at the second and fifth call, unless the player rated the
    // game or put it off twice. Only the alternate ad moves the cycle on.
    const bool promptAllowed = keys::read(store(), keys::RateSeen) < 2 && keys::read(store(), keys::Rated) != 1;
    // The count is read now but raised five game seconds later by ShowAltAdds, so two calls within
    // that time see the same value. Starting from 0, two completed rounds make it 2; the next call
    // then schedules OnSuccessRate if the prompt is allowed, and the count stays at 2.
    if ((addcall == 2 || addcall == 5) && promptAllowed) {
        if (addcall == 2) log("rateShow");
        invoke("OnSuccessRate", 5.0f);
    } else {
        invoke("ShowAltAdds", 5.0f);
    }
}

// Rated is stored, so promptAllowed stays false in later levels too, while rateUsFlag lasts only
// until GameDialogs clears it.
void GameManager1::OnRated() {
    GameDialogs::rateUsFlag = true;
    keys::write(store(), keys::Rated, 1);
}

// Starting from 0, the first put-off stores 1 and still allows the prompt; the second stores 2,
// which ends it.
void GameManager1::OnLater() { keys::write(store(), keys::RateSeen, keys::read(store(), keys::RateSeen) + 1); }

void GameManager1::onShutdown() { keys::write(store(), keys::InventoryStoredToLoad, 1); }

} // namespace game

using game::GameManager1;
using platform::op;
// OnFail, OnSuccess, OnSuccessRate and ShowAltAdds are also the texts given to invoke above, so
// change both places together. The casts choose between the two OnSuccessAfter overloads, whose
// plain address would be ambiguous.
FS_REGISTER_COMPONENT(
    GameManager1, "The flow of a level: intro, play, pause, restart, result and the rating prompt",
    op<&GameManager1::StartGame>("StartGame", "Starts the level from the play button"),
    op<&GameManager1::StratGameAfterIntro>("StratGameAfterIntro", "Stops the clock and shows the play button"),
    op<&GameManager1::StartTheGamePlay>("StartTheGamePlay", "Starts the clock and shows the HUD"),
    op<&GameManager1::OnTapPause>("OnTapPause", "Pauses the level"),
    op<&GameManager1::OnTapResume>("OnTapResume", "Resumes the level"),
    op<&GameManager1::OnTapRestart>("OnTapRestart", "Reloads the level, once"),
    op<&GameManager1::OnTapMain>("OnTapMain", "Back to the main menu"),
    op<&GameManager1::OnTapNext>("OnTapNext", "Moves the level index on and goes to the mode screen"),
    op<&GameManager1::OnFailAfter>("OnFailAfter", "Fails the level after this many seconds"),
    op<&GameManager1::OnFail>("OnFail", "Fails the level now"),
    op<static_cast<void (GameManager1::*)()>(&GameManager1::OnSuccessAfter)>("OnSuccessAfter",
                                                                             "Wins the level five seconds from now"),
    op<static_cast<void (GameManager1::*)(bool)>(&GameManager1::OnSuccessAfter)>(
        "OnSuccessAfter", "Wins the level five seconds from now; true hides the continue button"),
    op<&GameManager1::OnSuccess>("OnSuccess", "Wins the level now"),
    op<&GameManager1::HideAttempts>("HideAttempts", "Hides the attempts picture"),
    op<&GameManager1::closeCAdds>("closeCAdds", "Closes the commercial break and starts the clock"),
    op<&GameManager1::ShowAltAddsAfter>(
        "ShowAltAddsAfter", "Hides the controls; five game seconds later moves the ad cycle on or calls OnSuccessRate"),
    op<&GameManager1::ShowAltAdds>("ShowAltAdds", "Moves the alternate-ad cycle on"),
    op<&GameManager1::OnSuccessRate>("OnSuccessRate", "Does nothing: no rating prompt is opened"),
    op<&GameManager1::OnRated>("OnRated", "Remembers that the player rated the game"),
    op<&GameManager1::OnLater>("OnLater", "Counts one more put-off of the rating prompt"))
FS_REGISTER_STATIC(GameManager1, instance)
