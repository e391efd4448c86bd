/*
 * Each button holds its own texture and references to the whole group, so a tap needs no shared
 * controller: it resets the group's tints, puts the texture on both materials and then tints its
 * own picture.
 */
#include "dressing/ColorChange_undead.hpp"

#include "dressing/ColorChange.hpp"

namespace game {

void ColorChange_undead::describe(platform::FieldVisitor& v) {
    v.scene("ColorTexture", ColorTexture, "Skin texture this button puts on");
    v.required("ColorMaterial", ColorMaterial, "First material that takes the skin");
    v.required("ColorMaterial2", ColorMaterial2, "Second material that takes the skin");
    v.scene("ColorNormal", ColorNormal, "Tint of a button not chosen");
    v.scene("ColorSelect", ColorSelect, "Tint of the chosen button");
    v.required("Element1", Element1, "First button of the group");
    v.required("Element2", Element2, "Second button of the group");
    v.required("Element3", Element3, "Third button of the group");
}

void ColorChange_undead::onTapReleased() {
    // All three are reset before the highlight below; the other way round, the reset would wipe it
    // from the tapped button.
    Element1->color = ColorNormal;
    Element2->color = ColorNormal;
    Element3->color = ColorNormal;
    ColorMaterial->setTexture(platform::Material::kMainTex, textureName(ColorTexture));
    ColorMaterial2->setTexture(platform::Material::kMainTex, textureName(ColorTexture));
    // Looking the picture up on its own object spares the button from knowing which element it is.
    // Without one, the skin still changes.
    if (auto* own = object().getComponent<platform::GuiPicture>())
        own->color = ColorSelect;
    else
        log("ColorChange_undead: " + object().name() + " has no GuiPicture to highlight");
}

} // namespace game

using game::ColorChange_undead;
FS_REGISTER_COMPONENT(ColorChange_undead, "One button of a three-button skin group")
