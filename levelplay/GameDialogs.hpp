#pragma once
// The level's panels and their buttons: success, failure, time's up, pause and commercial break.
// Shows a result once per level, stops the clock, offers a rewarded ad, and on success raises the
// group's count of unlocked levels. The level flow controller calls it and does the scene loads.

#include "platform/Platform.hpp"

namespace game {

class GameDialogs : public platform::LogicComponent {
    FS_COMPONENT(GameDialogs)
  public:
    static platform::Ref<GameDialogs> instance;
    static bool isGameOver;
    static bool rateUsFlag;

    platform::Ref<platform::SceneObject> successPanel;
    platform::Ref<platform::SceneObject> failedPanel; // also shown for time's up
    platform::Ref<platform::SceneObject> pausedPanel;
    platform::Ref<platform::SceneObject> GameControls; // may be absent
    platform::Ref<platform::SceneObject> commercialpanel;
    platform::Ref<platform::SceneObject> PauseBtn;
    platform::Ref<platform::SceneObject> mobileControls; // may be absent
    platform::Ref<platform::SceneObject> skipbtn;
    platform::Ref<platform::SceneObject> RccCanvas;
    platform::AudioClip* lvlComplete = nullptr;
    platform::AudioClip* lvlFail = nullptr;
    platform::AudioClip* buttonSound = nullptr;
    bool diaCalled = false; // a success or failure was shown in this level

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;

    void ClearUI();
    void ShowUI();
    void Dia_Success();
    void Dia_Failed();
    void Dia_TimesUp();
    void Dia_Paused();
    void Dia_Resume();
    void Dia_CommercialBreak();
    void Btn_Main();
    void Btn_Restart();
    void Btn_Next();
    void Btn_Resume();
    void resetLevel();
    void PlayGame() {}
    void HideBanner() {}
    void ShowAdd() {}

  private:
    void play(platform::AudioClip* clip);
    void hideGameControls();
    void offerRewardedAd();
    void applyUnlockingRule(int levelIndex);
};

} // namespace game
