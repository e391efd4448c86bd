/*
 * Keeps a carousel's position in a scroll bar's value and eases it a little each tick. onBegin
 * turns the thumbnail count into a step size, and thumbnailAt uses that to map a position to a
 * thumbnail. Buttons move only the target k and set ButtonClicked; onTick then pulls the bar
 * toward k until ContentDrag clears the flag and takes the bar's value as the new target.
 */
#include "frontend/SliderMenu.hpp"

#include <algorithm>

#include "frontend/ButtonClick.hpp"
#include "platform/ui/UIRect.hpp"

namespace game {

void SliderMenu::describe(platform::FieldVisitor& v) {
    v.required("LevelThumbnails", LevelThumbnails, "The thumbnails, in order");
    v.required("HorizontalScrollBar", HorizontalScrollBar, "Scroll bar that drives the carousel");
    v.scene("Enable_Show_ScrollBar", Enable_Show_ScrollBar, "Show the scroll bar");
    v.scene("DesktopPlatform", DesktopPlatform, "True turns off the snapping to a thumbnail while no finger touches");
    v.required("buttonSound", buttonSound, "Clip of the buttons");
    v.scene("Element_Width", Element_Width, "Width of a thumbnail");
    v.scene("Element_Height", Element_Height, "Height of a thumbnail");
    v.scene("Element_Scale", Element_Scale, "Scale of the centred thumbnail");
    v.scene("Transition_In", Transition_In, "Per-frame blend of the centred thumbnail toward its scale, 0 to 1");
    v.scene("Transition_Out", Transition_Out, "Per-frame blend of the other thumbnails back to scale 1, 0 to 1");
    v.runtime("ScrollSteps", ScrollSteps, "Scroll-bar distance between two thumbnails: 1 / (count - 1)");
    v.runtime("k", k, "Target position of the button steps, 0 to 1");
    v.runtime("ButtonClicked", ButtonClicked, "True after a button step, false after a drag");
}

void SliderMenu::onBegin() {
    for (auto& thumbnail : LevelThumbnails) {
        // A null entry and an object without a UIRect both end up in the log branch, and the loop
        // goes on.
        if (auto* rect = thumbnail ? thumbnail->getComponent<platform::UIRect>() : nullptr)
            rect->size = {Element_Width, Element_Height};
        else
            log("SliderMenu: a thumbnail has no UIRect to size");
    }
    // One thumbnail (or none) has no neighbour to step to; a step of 0 leaves every band empty.
    const std::size_t count = LevelThumbnails.size();
    // Five thumbnails give 1 / 4 = 0.25, so their centres lie at 0, 0.25, 0.5, 0.75 and 1. It is
    // worked out once, so a list changed later keeps the old step.
    ScrollSteps = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
}

int SliderMenu::thumbnailAt(float position) const {
    const float s = ScrollSteps;
    if (s <= 0.0f) return -1;
    for (int j = 0; j < static_cast<int>(LevelThumbnails.size()); ++j) {
        const float low = s / 2.0f + static_cast<float>(j - 1) * s;
        const float high = std::min(s / 2.0f + static_cast<float>(j) * s, 1.0f);
        if (position > low && position <= high) return j;
    }
    return -1;
}

// Clamping t keeps the scale from overshooting: from 1 toward 1.5 with t = 0.1 gives 1.05.
void SliderMenu::blendScale(platform::SceneObject& thumbnail, float target, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 old = thumbnail.localScale();
    thumbnail.setLocalScale({old.x + t * (target - old.x), old.y + t * (target - old.y), 0.0f});
}

void SliderMenu::onTick() {
    platform::UIScrollBar& bar = *HorizontalScrollBar;
    const float s = ScrollSteps;
    // Hiding the bar affects its object only; the code below goes on reading and moving its value.
    bar.object().setActive(Enable_Show_ScrollBar);

    // Snaps to the centre of the band the bar is in: at 0.30 with a step of 0.25 the centre is
    // 0.25, so the bar moves to 0.295 this frame.
    if (!DesktopPlatform && input().touchCount() == 0)
        if (int j = thumbnailAt(bar.value); j >= 0)
            moveBar(bar.value + kEase * (static_cast<float>(j) * s - bar.value));

    // A drag can leave k between two centres; easing it too makes later button steps end on a
    // thumbnail.
    if (int j = thumbnailAt(k); j >= 0) k += kEase * (static_cast<float>(j) * s - k);

    // Taken after the snap and before the button pull. When it is -1, no index matches and the
    // thumbnails all blend toward scale 1.
    const int centred = thumbnailAt(bar.value);
    for (int i = 0; i < static_cast<int>(LevelThumbnails.size()); ++i) {
        platform::SceneObject* thumbnail = LevelThumbnails[static_cast<std::size_t>(i)].get();
        if (!thumbnail) continue;
        if (i == centred) {
            blendScale(*thumbnail, Element_Scale, Transition_In);
            // Changes the sibling order in the scene, not the order of LevelThumbnails, so the
            // indices stay valid.
            thumbnail->setAsLastSibling(); // drawn over its neighbours
        } else {
            blendScale(*thumbnail, 1.0f, Transition_Out);
        }
    }

    // This pull has to outweigh the snap above. Going from 0 to k = 0.25, the two together would
    // settle near 0.132, just past the band edge at 0.125; once the bar crosses it, the snap pulls
    // toward the new thumbnail as well.
    if (ButtonClicked) moveBar(bar.value + kEase * (k - bar.value));
}

// The flag must be up for the whole of setValue: a ContentDrag raised from inside it would
// otherwise clear ButtonClicked and end a button step on its first frame.
void SliderMenu::moveBar(float value) {
    movingBar_ = true;
    HorizontalScrollBar->setValue(value);
    movingBar_ = false;
}

void SliderMenu::NextButton() {
    playClick(*this, buttonSound);
    step(ScrollSteps);
}

void SliderMenu::PreviousButton() {
    playClick(*this, buttonSound);
    step(-ScrollSteps);
}

void SliderMenu::step(float by) {
    // Without a second thumbnail there is nowhere to step to; the position stays where it is.
    if (ScrollSteps <= 0.0f) return;
    // Steps add to k and not to the bar's value, so two quick presses from 0 with a step of 0.25
    // aim at 0.5 while the bar is still on its way. The clamp stops at the ends without wrapping.
    k = std::clamp(k + by, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SliderMenu::ContentDrag() {
    if (movingBar_) return;
    ButtonClicked = false;
    // Taking over the dragged position makes the next button step start from there and not from
    // the old target.
    k = std::clamp(HorizontalScrollBar->value, 0.0f, 1.0f);
}

} // namespace game

using game::SliderMenu;
using platform::op;
// None of these operations moves the bar itself; their effect shows when onTick next runs.
FS_REGISTER_COMPONENT(SliderMenu, "A carousel of thumbnails driven by a scroll bar",
                      op<&SliderMenu::NextButton>("NextButton", "Steps to the next thumbnail"),
                      op<&SliderMenu::PreviousButton>("PreviousButton", "Steps to the previous thumbnail"),
                      op<&SliderMenu::ContentDrag>("ContentDrag",
                                                   "Ends the button steps: the target becomes the scroll bar's value"))
