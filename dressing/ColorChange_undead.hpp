#pragma once
// One button of a three-button skin group: a tap puts the skin's texture on both materials and
// highlights this button, the other two going back to their plain tint.

#include "platform/Platform.hpp"
#include "platform/ui/GuiPicture.hpp"

namespace game {

class ColorChange_undead : public platform::LogicComponent {
    FS_COMPONENT(ColorChange_undead)
  public:
    platform::Texture* ColorTexture = nullptr;
    platform::Material* ColorMaterial = nullptr;
    platform::Material* ColorMaterial2 = nullptr;
    glm::vec4 ColorNormal{0.0f};
    glm::vec4 ColorSelect{0.0f};
    platform::Ref<platform::GuiPicture> Element1;
    platform::Ref<platform::GuiPicture> Element2;
    platform::Ref<platform::GuiPicture> Element3;

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override;
};

} // namespace game
