#pragma once
// An item selection screen: one item of a list shown at a time, stepped with wrap-around by
// buttons or the arrow keys; the next button shows for unlocked items; the item shown is stored;
// its two buttons load the neighbouring scenes of the build order.

#include <string_view>
#include <vector>

#include "platform/Platform.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class HorseSelection : public platform::LogicComponent {
    FS_COMPONENT(HorseSelection)
  public:
    // The keyboard keys that step through the items.
    static constexpr std::string_view kNextKey = "RightArrow";
    static constexpr std::string_view kPreviousKey = "LeftArrow";

    platform::AudioClip* buttonSound = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> GOList;
    platform::Ref<platform::SceneObject> nextbtn;
    platform::Ref<platform::UIText> textselect;
    int _currentID = 0;
    int levelOpen = 0; // the highest unlocked item index

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    void ShowNext();
    void ShowPrevious();
    void ButtonBack();
    void ButtonNexLevel();
    void ShowID(int id);

  private:
    void setItemShown(int index, bool shown);

    platform::InputId nextKey_, previousKey_; // resolved before the first tick
};

} // namespace game
