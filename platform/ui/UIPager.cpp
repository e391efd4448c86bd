#include "platform/ui/UIPager.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void UIPager::describe(FieldVisitor& v) {
    v.scene("pages", pages);
    v.scene("clip", clip);
    v.runtime("current", current_);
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
    current_ = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (SceneObject* page = pages[static_cast<std::size_t>(i)].get()) page->setActive(i == current_);
}

} // namespace platform

using platform::UIPager;
FS_ENGINE_COMPONENT(UIPager, platform::op<&UIPager::Next>("Next"), platform::op<&UIPager::Previous>("Previous"),
                    platform::op<&UIPager::Show>("Show"))
