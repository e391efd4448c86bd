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

// How a sky looks: its colour straight up, at the horizon (the fog takes it) and below it, the
// sun's colour and how thick the air is.
struct SkyLook {
    glm::vec3 zenith, horizon, below, sun;
    float stars = 0.0f; // 0..1
    float fogDensity = 0.0009f;
};
SkyLook skyLook(const platform::Sky* sky);

// The ground's colours for the environment chosen on the mode screen (0 to 3, by the backdrop
// shown): grass, dirt, rock on slopes, and high ground.
struct GroundLook {
    glm::vec3 grass, dirt, rock, peak;
};
GroundLook groundLook(int environment);

// The known skies by name ("Dusk", "Clear", "Night", ...); others a calm blue. No sky: grey blue.
glm::vec3 skyColor(const platform::Sky* sky);
// A texture stands in as one muted colour, from a hash of its name.
glm::vec4 textureColor(std::string_view texture);
// A collider on an object without a renderer: by its tag.
glm::vec4 colliderColor(const platform::SceneObject& object);

} // namespace window
