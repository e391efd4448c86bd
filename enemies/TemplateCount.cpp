#include "enemies/TemplateCount.hpp"

namespace game {

int TemplateCount::of(platform::Scene& scene, const platform::Prefab& prefab) {
    // A template's tag is read once from its definition and never changes, nor does its place.
    if (&prefab != prefab_) {
        prefab_ = &prefab;
        active_ = &scene.liveCountWithTag(prefab.tag);
    }
    return static_cast<int>(*active_);
}

} // namespace game
