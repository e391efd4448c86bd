/*
 * Finds the material once at the start, then sets its main texture offset from the clock on each
 * tick.
 */
#include "dressing/Water_Texture_movement_Script.hpp"

namespace game {

void Water_Texture_movement_Script::onBegin() {
    auto* renderer = object().getComponent<platform::Renderer>();
    material_ = renderer ? renderer->material : nullptr;
    if (!material_) log("Water_Texture_movement_Script: " + object().name() + " has no renderer with a material");
}

void Water_Texture_movement_Script::onTick() {
    if (!material_) return;
    // The offset comes from total time, not a sum of steps: at 2.5 seconds it is -2.5 at any frame
    // rate.
    const float t = static_cast<float>(clock().time());
    material_->setTextureOffset(platform::Material::kMainTex, {0.0f, -t});
}

} // namespace game

using game::Water_Texture_movement_Script;
FS_REGISTER_COMPONENT(Water_Texture_movement_Script, "Scrolls the water texture of its material")
