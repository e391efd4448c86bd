#include "platform/render/Light.hpp"

namespace platform {

void Light::describe(FieldVisitor& v) {
    v.scene("color", color);
    v.scene("intensity", intensity);
}

} // namespace platform

using platform::Light;
FS_ENGINE_COMPONENT(Light)
