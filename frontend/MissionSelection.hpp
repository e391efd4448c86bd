#pragma once
// The mode and environment screen (build index 1): stores the environment, opens the list of
// mission groups and a group's level screen, starts free battle after a ten-second overlay, and
// enables as many group buttons as "LevelOpen" allows.

#include <string>
#include <vector>

#include "platform/Platform.hpp"

namespace game {

class MissionSelection : public platform::LogicComponent {
    FS_COMPONENT(MissionSelection)
  public:
    static constexpr float kFreeBattleDelay = 10.0f;
    static constexpr int kFreeBattleLevel = 10;
    static constexpr int kFreeBattleEnvironment = 3;

    // The scene name last passed to ChangeScene.
    static std::string levelLoaded;

    platform::AudioClip* buttonSound = nullptr;
    platform::Ref<platform::SceneObject> loading;
    platform::Ref<platform::SceneObject> bg;
    platform::Ref<platform::SceneObject> scroll;
    platform::Ref<platform::SceneObject> btns;
    platform::Ref<platform::SceneObject> missions;
    platform::Ref<platform::SceneObject> freebattle;
    std::vector<platform::Ref<platform::SceneObject>> levelsContent; // the group buttons, in group order
    int levelOpen = 0;

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onTick() override;

    void SelectWeather(int sneneNumber);
    void Missions();
    void ChangeScene(std::string sceneName);
    void FreeBattle();
    void OnBtnBack();
    void OnLoading1();
    void NextScene();
};

} // namespace game
