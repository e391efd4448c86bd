#pragma once
// What an object looks like: a simple shape, or a named model built in code, drawn with a
// material and a tint.

#include <span>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/LogicComponent.hpp"

namespace platform {

enum class RendererShape { Box, Sphere, Capsule, Plane, None };

inline std::span<const std::string_view> enumNames(RendererShape) {
    static constexpr std::string_view names[] = {"box", "sphere", "capsule", "plane", "none"};
    return names;
}

class Renderer final : public LogicComponent {
    FS_COMPONENT(Renderer)
  public:
    RendererShape shape = RendererShape::Box;
    Material* material = nullptr; // shared with every renderer that names it
    glm::vec4 color{1.0f};
    // A model built in code ("soldier", "rock", ...); empty draws the shape.
    std::string model;

    void describe(FieldVisitor& v) override;
    // Drawn while enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled() && shape != RendererShape::None; }
};

} // namespace platform
