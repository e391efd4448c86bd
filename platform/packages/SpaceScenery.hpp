#pragma once
// Stand-in for the space scenery package's backdrop switcher: a list of backdrops, each a name,
// the object that draws it and optionally the sky it brings. One shows at a time.
//
//   setFirstBackdrop(i)  the backdrop shown when the switcher starts (ignored out of range)
//   switchTo(name)       shows that backdrop now; an unknown name keeps the current one and logs
//                        "SpaceScenery: no backdrop named \"<name>\""

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogicComponent.hpp"

namespace platform {

struct SpaceBackdrop {
    static constexpr const char* kRecordName = "SpaceBackdrop";
    std::string name;
    Ref<SceneObject> object; // shown while this backdrop is current
    Sky* sky = nullptr;      // the scene's sky while current, when set

    void describe(FieldVisitor& v) {
        v.scene("name", name, "Backdrop name");
        v.scene("object", object, "Object that draws it");
        v.scene("sky", sky, "Sky it brings, if any");
    }
};

class SpaceScenery : public LogicComponent {
    FS_COMPONENT(SpaceScenery)
  public:
    std::vector<SpaceBackdrop> backdrops;

    void describe(FieldVisitor& v) override;
    void onBegin() override;

    void setFirstBackdrop(int index);
    void switchTo(const std::string& name);
    // The backdrop shown now ("" before the first one).
    const std::string& current() const { return current_; }

  private:
    void show(std::size_t index);

    int first_ = 0;
    std::string current_;
};

} // namespace platform
