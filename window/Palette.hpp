#pragma once
// The colours the window invents where a scene names something it has no pixels for: a sky by
// its name, a texture by its name (a muted colour of its own, the same every run), and a shape
// that has only a collider.

#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {
struct Sky;
class SceneObject;
} // namespace platform

namespace window {

// The known skies by name ("Dusk", "Clear", "Night", ...); others a calm blue. No sky: grey blue.
glm::vec3 skyColor(const platform::Sky* sky);
// A texture stands in as one muted colour, from a hash of its name.
glm::vec4 textureColor(std::string_view texture);
// A collider on an object without a renderer: by its tag.
glm::vec4 colliderColor(const platform::SceneObject& object);

} // namespace window
