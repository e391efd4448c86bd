#include "platform/render/Renderer.hpp"

namespace platform {

void Renderer::describe(FieldVisitor& v) {
    v.scene("shape", shape);
    v.scene("material", material);
    v.scene("color", color);
}

} // namespace platform

using platform::Renderer;
FS_ENGINE_COMPONENT(Renderer)
