/*
 * Turns names and tags into fixed colours without any state, so equal input gives an equal colour
 * in every frame and run. Skies come from a small table, textures from a hash fed through an HSV
 * conversion, and colliders from a tag test.
 */
#include "window/Palette.hpp"

#include <cmath>
#include <cstdint>

#include "platform/core/SceneObject.hpp"
#include "platform/data/Assets.hpp"

namespace window {

namespace {

glm::vec3 hsv(float h, float s, float v) {
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
    const int sector = static_cast<int>(h * 6.0f) % 6;
    const glm::vec3 rgb[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return rgb[sector] + m;
}

// 32-bit FNV-1a; unsigned overflow wraps by design.
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

glm::vec3 skyColor(const platform::Sky* sky) {
    if (!sky) return {0.42f, 0.5f, 0.6f};
    const std::string_view name = sky->name;
    struct Named {
        std::string_view name;
        glm::vec3 color;
    };
    static constexpr Named known[] = {{"Dusk", {0.78f, 0.52f, 0.42f}},  {"Clear", {0.53f, 0.73f, 0.92f}},
                                      {"Day", {0.55f, 0.75f, 0.95f}},   {"Night", {0.06f, 0.08f, 0.16f}},
                                      {"Dawn", {0.85f, 0.66f, 0.55f}},  {"Cloudy", {0.62f, 0.65f, 0.7f}},
                                      {"Space", {0.02f, 0.02f, 0.05f}}, {"Sunset", {0.9f, 0.5f, 0.3f}}};
    // The match is exact, case included.
    for (const auto& k : known)
        if (k.name == name) return k.color;
    return {0.45f, 0.6f, 0.8f};
}

glm::vec4 textureColor(std::string_view texture) {
    const std::uint32_t h = hashOf(texture);
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    return glm::vec4(hsv(hue, 0.35f, 0.55f + static_cast<float>((h >> 9) % 20u) / 100.0f), 1.0f);
}

glm::vec4 colliderColor(const platform::SceneObject& object) {
    if (object.compareTag("Enemy")) return {0.6f, 0.15f, 0.12f, 1.0f};
    if (object.compareTag("Player")) return {0.2f, 0.35f, 0.7f, 1.0f};
    return {0.55f, 0.55f, 0.52f, 1.0f};
}

} // namespace window
