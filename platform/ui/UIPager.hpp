#pragma once
// A retained-UI pager: shows one of its pages at a time and steps through them with wrap-around,
// for screens whose buttons flip pages (a settings screen's tabs). Each step plays `clip` once on
// the audio source of its own object, when it has both.

#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class UIPager : public LogicComponent {
    FS_COMPONENT(UIPager)
  public:
    std::vector<Ref<SceneObject>> pages;
    AudioClip* clip = nullptr;

    void describe(FieldVisitor& v) override;
    void onBegin() override;

    void Next();
    void Previous();
    // Shows page `index` (wrapped into range) and hides the others.
    void Show(int index);
    int current() const { return current_; }

  private:
    void click();
    int current_ = 0;
};

} // namespace platform
