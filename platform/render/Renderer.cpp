/*
 * Gives a visitor the renderer's four drawing fields, each with its name and help text.
 */
#include "platform/render/Renderer.hpp"

namespace platform {

void Renderer::describe(FieldVisitor& v) {
    v.scene("shape", shape, "Shape drawn: box, sphere, capsule, plane or none");
    v.scene("material", material, "Material it is drawn with");
    v.scene("color", color, "Tint");
    // While shape is none, isVisible stays false even with a model named here.
    v.scene("model", model,
            "Model drawn instead of the shape (soldier, officer, plane, rock, ...); empty draws the shape");
}

} // namespace platform

using platform::Renderer;
FS_ENGINE_COMPONENT(Renderer, "What an object looks like: a simple shape with a material and a tint")
