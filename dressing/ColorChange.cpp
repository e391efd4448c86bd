#include "dressing/ColorChange.hpp"

namespace game {

void ColorChange::describe(platform::FieldVisitor& v) {
    v.scene("ColorTexture", ColorTexture, "Skin texture this button puts on");
    v.required("ColorMaterial", ColorMaterial, "The character's skin material");
    v.scene("SetLightOn", SetLightOn, "Whether this button turns the character light on");
    v.required("CharLight", CharLight, "The character light");
    v.scene("TextureIlum", TextureIlum, "Glow texture used while the light is on");
    v.scene("TextureNoilum", TextureNoilum, "Glow texture used while the light is off");
    v.scene("LightColor", LightColor, "Colour this button gives the light");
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
FS_REGISTER_COMPONENT(ColorChange, "A tap restyles the character: skin texture, light colour and glow")
