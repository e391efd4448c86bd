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

} // namespace platform
