#pragma once
// The flow of a level: half a second in it stops the clock and shows the play button; the play,
// pause, resume, restart, main-menu and next buttons go through it; success and failure reports
// reach the dialogs through it, with their delays. Also keeps the rating prompt's bookkeeping.

#include "platform/Platform.hpp"

namespace game {

class GameDialogs;

class GameManager1 : public platform::LogicComponent {
    FS_COMPONENT(GameManager1)
  public:
    static platform::Ref<GameManager1> instance;

    platform::Ref<platform::SceneObject> PlayButton;
    platform::Ref<platform::SceneObject> AttemptImage;
    platform::Ref<platform::SceneObject> CAdd;        // the commercial-break panel
    platform::Ref<platform::SceneObject> obj1;        // decides whether closeCAdds brings the controls back
    platform::Ref<platform::SceneObject> ContinueBtn; // on the success panel
    platform::AudioClip* buttonSound = nullptr;
    int addcall = 0;      // the alternate-ad cycle
    bool restart = false; // a restart is under way

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onShutdown() override;

    void StartGame();
    void StratGameAfterIntro();
    void StartTheGamePlay();
    void OnTapPause();
    void OnTapResume();
    void OnTapRestart();
    void OnTapMain();
    void OnTapNext();
    void OnFailAfter(float time);
    void OnFail();
    void OnSuccessAfter();
    void OnSuccessAfter(bool NoNext);
    void OnSuccess();
    void HideAttempts();
    void closeCAdds();
    void ShowAltAddsAfter();
    void ShowAltAdds();
    void OnSuccessRate() {}
    void OnRated();
    void OnLater();

  private:
    platform::StepRoutine waitThenReady();
    // The scene's dialogs; logs and gives null when the scene has none.
    GameDialogs* dialogs();
};

} // namespace game
