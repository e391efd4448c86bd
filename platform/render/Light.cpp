/*
 * Presents a light's colour and intensity to a field visitor by name, and registers the component.
 */
#include "platform/render/Light.hpp"

namespace platform {

void Light::describe(FieldVisitor& v) {
    v.scene("color", color, "Colour of the light");
    v.scene("intensity", intensity, "Brightness");
}

} // namespace platform

using platform::Light;
FS_ENGINE_COMPONENT(Light, "A light, on while the component is enabled")
