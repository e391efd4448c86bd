#pragma once
// The named assets a scene file lists. Headless, an asset is its name and the few values
// the game changes at run time; the scene owns them for its lifetime.

#include <string>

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
struct Texture : Asset {};
struct Material : Asset {
    std::string mainTexture;
    glm::vec4 color{1.0f};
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
