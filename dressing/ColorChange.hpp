#pragma once
// A tap restyles the character: the skin's main texture, the character light's colour, and the
// glow texture that goes with the light being on or off.

#include "platform/Platform.hpp"
#include "platform/render/Light.hpp"

namespace game {

class ColorChange : public platform::LogicComponent {
    FS_COMPONENT(ColorChange)
  public:
    static constexpr std::string_view kIllum = "_Illum";

    platform::Texture* ColorTexture = nullptr;
    platform::Material* ColorMaterial = nullptr;
    bool SetLightOn = true;
    platform::Ref<platform::Light> CharLight;
    platform::Texture* TextureIlum = nullptr;
    platform::Texture* TextureNoilum = nullptr;
    glm::vec4 LightColor{1.0f};

    void describe(platform::FieldVisitor& v) override;
    void onTapReleased() override;
};

// The name of a texture field, "" when it is unset.
inline std::string_view textureName(const platform::Texture* t) { return t ? std::string_view(t->name) : ""; }

} // namespace game
