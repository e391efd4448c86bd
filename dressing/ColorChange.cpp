#include "dressing/ColorChange.hpp"

namespace game {

void ColorChange::describe(platform::FieldVisitor& v) {
    v.scene("ColorTexture", ColorTexture);
    v.required("ColorMaterial", ColorMaterial);
    v.scene("SetLightOn", SetLightOn);
    v.required("CharLight", CharLight);
    v.scene("TextureIlum", TextureIlum);
    v.scene("TextureNoilum", TextureNoilum);
    v.scene("LightColor", LightColor);
}

// The light is switched on and given its colour before the off case switches it off again, so a
// skin without light still carries the colour for the next skin that has one.
void ColorChange::onTapReleased() {
    ColorMaterial->setTexture(platform::Material::kMainTex, textureName(ColorTexture));
    CharLight->setEnabled(true);
    ColorMaterial->setTexture(kIllum, textureName(TextureIlum));
    CharLight->color = LightColor;
    if (!SetLightOn) {
        CharLight->setEnabled(false);
        ColorMaterial->setTexture(kIllum, textureName(TextureNoilum));
    }
}

} // namespace game

using game::ColorChange;
FS_REGISTER_COMPONENT(ColorChange)
