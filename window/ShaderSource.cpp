/*
 * Supplies the GLSL for the shape renderer as two raw string bodies and a function that completes
 * them for a given dialect. The bodies carry no version line, so neither compiles until it has
 * passed through shaderSource(). The vertex body hands world position, normal and colour to the
 * fragment body through the three v variables, whose names and types must stay the same in both
 * strings.
 */
#include "window/ShaderSource.hpp"

namespace window {

std::string shaderSource(GlslDialect dialect, std::string_view body) {
    // GLSL wants the version directive ahead of everything but blanks and comments, so it goes in
    // first. ES 3 fragment shaders have no default float precision and would not compile without
    // the extra line.
    std::string text = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                     : "#version 330 core\n";
    text += body;
    return text;
}

// One mat4 attribute takes four vec4 slots, hence locations 2 to 5 for the model's columns.
const char* const kShapeVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Shapes are scaled unevenly (boxes, planes), so a normal goes through the inverse transpose;
    // for a turn and a scale along the shape's own axes (every shape here) that is each axis
    // over its squared length, far cheaper per vertex than an inverse.
    vec3 x = aModel0.xyz, y = aModel1.xyz, z = aModel2.xyz;
    vNormal = x * (aNormal.x / max(dot(x, x), 1e-12)) + y * (aNormal.y / max(dot(y, y), 1e-12)) +
              z * (aNormal.z / max(dot(z, z), 1e-12));
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// On the ground, x = 5 and z = 1 fall in cells 1 and 0: the sum is odd, so that square gets the
// brighter factor 1.0 rather than 0.88.
const char* const kShapeFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uGround;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    if (uGround == 1) {
        // A checker of 4 m squares and a gentle swell, so the ground shows where it runs and
        // how far away it is.
        vec2 cell = floor(vWorld.xz / 4.0);
        float checker = mod(cell.x + cell.y, 2.0);
        float swell = 0.5 + 0.5 * sin(vWorld.x * 0.05) * sin(vWorld.z * 0.05);
        base *= mix(0.88, 1.0, checker) * mix(0.9, 1.05, swell);
    }
    // Half-Lambert: a side turned from the sun, or ground under a low sun, still reads.
    float diffuse = 0.5 + 0.5 * dot(n, normalize(uSunDirection));
    vec3 lit = base * (uAmbient + uSunColor * diffuse);
    float distance = length(vWorld - uEye);
    float fog = 1.0 - exp(-uFogDensity * distance);
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

} // namespace window
