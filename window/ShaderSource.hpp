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
// A whole model a draw: per-instance world matrix, tint and pose; per vertex the part's colour
// and bone, the bones' swings as uniforms. Shares the shapes' fragment shader.
extern const char* const kModelVertexShader;
// The sky behind everything: a gradient from the horizon up, the sun and its glow, stars at night.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

} // namespace window
