#pragma once
// The level's objectives, played one after the other: counts the kills reported by enemies and
// zones, covers the screen with a fade while it changes objective, and hands over to the level
// flow controller when the last one is done. Also shows a timed hint.

#include <string>
#include <vector>

#include "levelplay/Objective.hpp"
#include "platform/Platform.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class ObjectiveHandler : public platform::LogicComponent {
    FS_COMPONENT(ObjectiveHandler)
  public:
    static platform::Ref<ObjectiveHandler> instance;

    std::vector<Level> AllObjectives;        // one objective list per level remainder
    platform::Ref<platform::UIImage> toFade; // the full-screen fade, inactive and transparent at rest
    int currentLevel = 0;
    bool Started = false;
    int Progress = 0; // the current objective; the objective count once the last one is done
    int Enemies = 0;  // kills the current Kill objective still needs
    platform::Ref<platform::UIText> lastcheckpointtext; // the hint, inside its panel
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onTick() override;

    void InitObjeiveMech();
    void EnemyKilled();
    void Progressed();
    void checklastobjective(std::string text);
    void settextontext(std::string text);
    void setcheck();
    void on_highlightedtext();
    void off_highlightedtext();

  private:
    // Null outside this level's list: reports that come before the start, or after the last
    // objective, find no objective and never reach past the list.
    const Objective* objectiveAt(int index) const;
    const Objective* current() const { return Started ? objectiveAt(Progress) : nullptr; }
    int objectiveCount() const;
    void complete();
    void FadingIn();
    void FadingOut();
    void OutOfViewProcess();
    void level_caseScenerio();
    void showHint(bool shown);
};

} // namespace game
