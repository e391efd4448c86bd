#include "dressing/ColorChange_undead.hpp"

#include "dressing/ColorChange.hpp"

namespace game {

void ColorChange_undead::describe(platform::FieldVisitor& v) {
    v.scene("ColorTexture", ColorTexture);
    v.required("ColorMaterial", ColorMaterial);
    v.required("ColorMaterial2", ColorMaterial2);
    v.scene("ColorNormal", ColorNormal);
    v.scene("ColorSelect", ColorSelect);
    v.required("Element1", Element1);
    v.required("Element2", Element2);
    v.required("Element3", Element3);
}

void ColorChange_undead::onTapReleased() {
    Element1->color = ColorNormal;
    Element2->color = ColorNormal;
    Element3->color = ColorNormal;
    ColorMaterial->setTexture(platform::Material::kMainTex, textureName(ColorTexture));
    ColorMaterial2->setTexture(platform::Material::kMainTex, textureName(ColorTexture));
    if (auto* own = object().getComponent<platform::GuiPicture>())
        own->color = ColorSelect;
    else
        log("ColorChange_undead: " + object().name() + " has no GuiPicture to highlight");
}

} // namespace game

using game::ColorChange_undead;
FS_REGISTER_COMPONENT(ColorChange_undead)
