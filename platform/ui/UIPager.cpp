/*
 * Keeps one page active by sending each change through Show, the only writer of current_: the
 * start shows page 0, and a step plays the clip, then shows a neighbour.
 */
#include "platform/ui/UIPager.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void UIPager::describe(FieldVisitor& v) {
    v.scene("pages", pages, "The pages, in order");
    v.scene("clip", clip, "Clip played on each step");
    v.runtime("current", current_, "Index of the page shown");
}

void UIPager::onBegin() { Show(0); }

void UIPager::click() {
    if (!clip) return;
    if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(clip);
}

void UIPager::Next() {
    click();
    Show(current_ + 1);
}

void UIPager::Previous() {
    click();
    Show(current_ - 1);
}

void UIPager::Show(int index) {
    const int count = static_cast<int>(pages.size());
    if (count == 0) return;
    // The second modulo lifts negative indexes, because % keeps the sign of its left side: with 3
    // pages, -1 stays -1, becomes 2 and stays 2, while 3 wraps to 0.
    current_ = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (SceneObject* page = pages[static_cast<std::size_t>(i)].get()) page->setActive(i == current_);
}

} // namespace platform

using platform::UIPager;
FS_ENGINE_COMPONENT(UIPager, "Shows one of its pages at a time",
                    platform::op<&UIPager::Next>("Next", "Shows the next page, wrapping round"),
                    platform::op<&UIPager::Previous>("Previous", "Shows the previous page, wrapping round"),
                    platform::op<&UIPager::Show>("Show", "Shows the page with this index"))
