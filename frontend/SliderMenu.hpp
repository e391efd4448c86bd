#pragma once
// A horizontal carousel of thumbnails driven by a scroll bar: it eases to the nearest thumbnail
// once no finger touches the screen, enlarges the centred one, and steps with previous and next
// buttons. With fewer than two thumbnails there is nothing to step between: it never snaps.
// ContentDrag may be bound to the scroll bar's own value-changed event: the carousel's easing
// moves the bar too, and those moves are not taken for a drag.

#include <vector>

#include "platform/Platform.hpp"
#include "platform/ui/UIScrollBar.hpp"

namespace game {

class SliderMenu : public platform::LogicComponent {
    FS_COMPONENT(SliderMenu)
  public:
    static constexpr float kEase = 0.1f; // share of the remaining distance covered per frame

    std::vector<platform::Ref<platform::SceneObject>> LevelThumbnails; // each with a UIRect
    platform::Ref<platform::UIScrollBar> HorizontalScrollBar;          // 0-1, the carousel position
    bool Enable_Show_ScrollBar = false;
    bool DesktopPlatform = false; // no touch snapping
    platform::AudioClip* buttonSound = nullptr;
    float Element_Width = 0.0f;
    float Element_Height = 0.0f;
    float Element_Scale = 0.0f;
    float Transition_In = 0.0f;
    float Transition_Out = 0.0f;
    float ScrollSteps = 0.0f; // distance between two thumbnails in scroll-bar units
    float k = 0.0f;           // target of the button steps
    bool ButtonClicked = false;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    void NextButton();
    void PreviousButton();
    void ContentDrag();

    // The thumbnail whose band holds `position`, or -1 (none, or fewer than two thumbnails).
    int thumbnailAt(float position) const;

  private:
    void step(float by);
    void moveBar(float value);
    void blendScale(platform::SceneObject& thumbnail, float target, float t);

    bool movingBar_ = false; // the bar is being moved by this component, not by a finger
};

} // namespace game
