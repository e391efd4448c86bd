/*
 * Gives colours to things a scene names without pixels. skyColor matches a sky's name exactly
 * against a table, and skyLook builds on it: that colour is the horizon, and the rest is scaled
 * from it or set by the kind of sky. Textures take hue and brightness from a hash of their name,
 * colliders a colour by tag, and grounds a fixed set by environment number. Nothing is kept
 * between calls, so equal input gives equal colours.
 */
#include "window/Palette.hpp"

#include <cmath>
#include <cstdint>

#include "platform/core/SceneObject.hpp"
#include "platform/data/Assets.hpp"

namespace window {

namespace {

// Takes h from 0 up: % 6 wraps h = 1 back to red, but a negative h would index before the array.
// For h = 0.5, h * 6 is 3, x equals c and sector 3 gives cyan.
glm::vec3 hsv(float h, float s, float v) {
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
    const int sector = static_cast<int>(h * 6.0f) % 6;
    const glm::vec3 rgb[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return rgb[sector] + m;
}

// FNV-1a on 32 bits. Unsigned overflow wraps by definition, and the result is the same on every
// run, which std::hash does not promise.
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
    for (const auto& k : known)
        if (k.name == name) return k.color;
    return {0.45f, 0.6f, 0.8f};
}

SkyLook skyLook(const platform::Sky* sky) {
    const glm::vec3 horizon = skyColor(sky);
    const std::string_view name = sky ? std::string_view(sky->name) : std::string_view();
    SkyLook look{horizon * glm::vec3(0.55f, 0.7f, 1.05f), horizon, horizon * 0.7f, {1.0f, 0.95f, 0.85f}};
    if (name == "Dusk" || name == "Sunset" || name == "Dawn") {
        look.zenith = {0.25f, 0.3f, 0.55f};
        look.sun = {1.0f, 0.7f, 0.45f};
        look.fogDensity = 0.0012f;
    } else if (name == "Night" || name == "Space") {
        look.zenith = horizon * 0.35f;
        look.sun = {0.55f, 0.6f, 0.75f};
        look.stars = name == "Space" ? 1.0f : 0.7f;
        look.fogDensity = 0.0006f;
    } else if (name == "Cloudy") {
        look.zenith = horizon * 0.85f;
        look.fogDensity = 0.0018f;
    } else {
        look.zenith = {0.22f, 0.45f, 0.85f};
    }
    return look;
}

GroundLook groundLook(int environment) {
    switch (environment) {
    case 1: // sand
        return {{0.72f, 0.62f, 0.42f}, {0.62f, 0.5f, 0.33f}, {0.55f, 0.45f, 0.36f}, {0.8f, 0.74f, 0.6f}};
    case 2: // red rock
        return {{0.6f, 0.33f, 0.22f}, {0.5f, 0.27f, 0.18f}, {0.42f, 0.26f, 0.2f}, {0.7f, 0.5f, 0.4f}};
    case 3: // frost
        return {{0.78f, 0.82f, 0.86f}, {0.6f, 0.64f, 0.68f}, {0.45f, 0.47f, 0.52f}, {0.92f, 0.94f, 0.97f}};
    default: // meadow
        return {{0.33f, 0.47f, 0.22f}, {0.45f, 0.4f, 0.26f}, {0.45f, 0.43f, 0.4f}, {0.85f, 0.87f, 0.9f}};
    }
}

glm::vec4 textureColor(std::string_view texture) {
    const std::uint32_t h = hashOf(texture);
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    // Low saturation keeps it muted; the brightness stays within 0.55 to 0.74.
    return glm::vec4(hsv(hue, 0.35f, 0.55f + static_cast<float>((h >> 9) % 20u) / 100.0f), 1.0f);
}

glm::vec4 colliderColor(const platform::SceneObject& object) {
    if (object.compareTag("Enemy")) return {0.6f, 0.15f, 0.12f, 1.0f};
    if (object.compareTag("Player")) return {0.2f, 0.35f, 0.7f, 1.0f};
    return {0.55f, 0.55f, 0.52f, 1.0f};
}

} // namespace window
