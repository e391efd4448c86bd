#pragma once
// The shape shared by the four level screens (build indices 2-5): enables the group's unlocked
// level buttons, records the chosen level index, shows the loading overlay and loads the level
// scene. What differs between the groups is data, one MissionGroup row each.

#include <string_view>
#include <vector>

#include "frontend/SavedKeys.hpp"
#include "platform/Platform.hpp"

namespace game {

struct MissionGroup {
    enum class Load { AtOnce, Background };

    keys::IntKey key;           // its stored count of unlocked levels
    std::string_view prefix;    // of the diagnostic line with the stored count
    std::string_view backField; // the scene's name for the back button field
    bool fetchesAndRunsClock;   // onBegin fetches a rewarded ad and sets the time scale to 1
    int baseIndex;              // level index of its level 1
    int backDistance;           // build indices back to the mode screen
    bool adOnBack;
    bool adOnLevelPress;
    int loadingsOnLevelOne; // OnLoading calls made by the level-1 press
    float delay;            // game-time seconds from a press to NextScene
    Load load;              // how NextScene requests the level scene
    bool adAfterLoad;       // NextScene shows an interstitial after its request
    bool progressBar;       // the loading routine fills a bar
};

// The table of differences, groups 1 to 4.
extern const MissionGroup kMissionGroups[4];

class MissionLevelScreen : public platform::LogicComponent {
  public:
    static constexpr int kLevels = 10;

    // The operations the four screens share; each screen's type extends it.
    static const platform::ComponentType& staticType();

    platform::Ref<platform::SceneObject> loading;
    platform::Ref<platform::SceneObject> back;
    platform::Ref<platform::SceneObject> backButton; // "button_back" or "backBtn", as the group names it
    platform::AudioClip* buttonSound = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> levelsContent; // level buttons, lock icon first child
    int levelOpen = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    void OnBtnLevel1() { levelPressed(1); }
    void OnBtnLevel2() { levelPressed(2); }
    void OnBtnLevel3() { levelPressed(3); }
    void OnBtnLevel4() { levelPressed(4); }
    void OnBtnLevel5() { levelPressed(5); }
    void OnBtnLevel6() { levelPressed(6); }
    void OnBtnLevel7() { levelPressed(7); }
    void OnBtnLevel8() { levelPressed(8); }
    void OnBtnLevel9() { levelPressed(9); }
    void OnBtnLevel10() { levelPressed(10); }
    void OnBtnBack();
    void OnLoading();
    void NextScene();

    const MissionGroup& group() const { return *group_; }

  protected:
    explicit MissionLevelScreen(const MissionGroup& group) : group_(&group) {}
    // The group-1 screen's progress bar; the others have none.
    virtual void startLoadingRoutine() {}

  private:
    void levelPressed(int level);

    const MissionGroup* group_;
};

} // namespace game
