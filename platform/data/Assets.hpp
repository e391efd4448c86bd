#pragma once
// The named assets a scene file lists. Headless, an asset is its name and the few values
// the game changes at run time; the scene owns them for its lifetime.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

enum class AssetKind { Clip, Texture, Material, Sky, Font };

struct Asset {
    virtual ~Asset() = default; // the scene owns its assets through Asset pointers
    std::string name;
};
struct AudioClip : Asset {
    float length = 1.0f;
};
struct Texture : Asset {
    // Pixels; the immediate GUI draws a picture at its own size from these.
    int width = 64;
    int height = 64;
};
// A material: its main texture, a tint, and further named texture properties ("_Illum") with the
// offsets the game scrolls them by. "_MainTex" names the main texture.
struct Material : Asset {
    static constexpr std::string_view kMainTex = "_MainTex";

    struct TextureProperty {
        std::string name;
        std::string texture; // "" when unset
        glm::vec2 offset{0.0f};
    };

    std::string mainTexture;
    glm::vec4 color{1.0f};
    std::vector<TextureProperty> properties; // besides the main texture's name

    void setTexture(std::string_view property, std::string_view texture);
    // The texture's name under that property, "" when unset.
    std::string_view texture(std::string_view property) const;
    // A property met for the first time is added once; after that, setting it allocates nothing.
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 textureOffset(std::string_view property) const;

  private:
    TextureProperty& slot(std::string_view property);
    const TextureProperty* find(std::string_view property) const;
};
struct Sky : Asset {};
struct Font : Asset {};

template <class T> constexpr AssetKind assetKindOf();
template <> constexpr AssetKind assetKindOf<AudioClip>() { return AssetKind::Clip; }
template <> constexpr AssetKind assetKindOf<Texture>() { return AssetKind::Texture; }
template <> constexpr AssetKind assetKindOf<Material>() { return AssetKind::Material; }
template <> constexpr AssetKind assetKindOf<Sky>() { return AssetKind::Sky; }
template <> constexpr AssetKind assetKindOf<Font>() { return AssetKind::Font; }

const char* assetKindName(AssetKind kind);

} // namespace platform
