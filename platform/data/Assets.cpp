/*
 * Reads and changes a material's textures and offsets by property name, and names asset kinds for
 * messages. The main texture has its own member; other names share one list, searched in order,
 * that grows on a first write but not on a read.
 */
#include "platform/data/Assets.hpp"

namespace platform {

const char* assetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Clip:
        return "clip";
    case AssetKind::Texture:
        return "texture";
    case AssetKind::Material:
        return "material";
    case AssetKind::Sky:
        return "sky";
    case AssetKind::Font:
        return "font";
    }
    return "asset";
}

void Material::setTexture(std::string_view property, std::string_view texture) {
    if (property == kMainTex) {
        mainTexture = texture;
        return;
    }
    slot(property).texture = texture;
}

// The view points into the material's own string, so a later setTexture or a newly added property
// can invalidate it.
std::string_view Material::texture(std::string_view property) const {
    if (property == kMainTex) return mainTexture;
    const TextureProperty* p = find(property);
    return p ? std::string_view(p->texture) : std::string_view();
}

// An offset for kMainTex goes to the list as well, while its texture stays in mainTexture.
void Material::setTextureOffset(std::string_view property, glm::vec2 offset) { slot(property).offset = offset; }

glm::vec2 Material::textureOffset(std::string_view property) const {
    const TextureProperty* p = find(property);
    return p ? p->offset : glm::vec2(0.0f);
}

Material::TextureProperty& Material::slot(std::string_view property) {
    for (auto& p : properties)
        if (p.name == property) return p;
    properties.push_back({std::string(property), {}, glm::vec2(0.0f)});
    return properties.back();
}

const Material::TextureProperty* Material::find(std::string_view property) const {
    for (const auto& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

} // namespace platform
