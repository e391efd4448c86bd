#pragma once
// The renderer's shaders, written once for both OpenGL 3.3 core and OpenGL ES 3 / WebGL 2: the
// version line (and the precision the ES dialect needs) is put in front at run time.

#include <string>
#include <string_view>

namespace window {

enum class GlslDialect { Desktop330, Es300 };

// "#version 330 core" or "#version 300 es" with default precisions, then `body`.
std::string shaderSource(GlslDialect dialect, std::string_view body);

// The lit, flat-coloured shapes: per-instance model matrix and colour, one sun, distance fog;
// terrain gets a checker and height shading.
extern const char* const kShapeVertexShader;
extern const char* const kShapeFragmentShader;

} // namespace window
