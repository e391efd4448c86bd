#pragma once
// The level screen of mission group 1 (build index 2); while the level loads it fills a
// progress bar with a percentage label.

#include "frontend/MissionLevelScreen.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class MissionOneSelection : public MissionLevelScreen {
    FS_COMPONENT(MissionOneSelection)
  public:
    static constexpr float kBarRate = 0.1f * 2.0f; // of the bar per game-time second: full in 5 s

    platform::Ref<platform::UISlider> loadingSlider; // range 0-1, empty when the screen begins
    platform::Ref<platform::UIText> loadingText;

    MissionOneSelection() : MissionLevelScreen(kMissionGroups[0]) {}

    void describe(platform::FieldVisitor& v) override;
    // Starts the loading routine; OnLoading does so on every level press.
    void LoadScene();

    // "<size=35>{0}%</size>" with the bar's value as a whole percentage.
    static std::string percentText(float barValue);

  protected:
    void startLoadingRoutine() override { LoadScene(); }

  private:
    platform::StepRoutine loadSceneRoutine();
};

} // namespace game
