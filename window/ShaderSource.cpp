/*
 * Holds the GLSL text for shapes, models and the sky as constants without a version line, and puts
 * the head a dialect needs in front of one at run time. The shape and the model vertex shader
 * write the same three outputs, vWorld, vNormal and vColor, so the shape fragment shader serves
 * both; the sky pair passes on vDirection alone. Attribute locations and uniform names are the
 * contract with the code that fills them, so a change here needs the same change there.
 */
#include "window/ShaderSource.hpp"

namespace window {

// `body` must not bring its own #version: GLSL allows only blanks and comments before that line,
// and here it would land after the head.
std::string shaderSource(GlslDialect dialect, std::string_view body) {
    // ES fragment shaders have no default precision for float, so without the extra lines the
    // fragment shaders would not compile there; desktop GLSL needs none. Each head ends in a
    // newline because a directive takes up its whole line.
    std::string text = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                     : "#version 330 core\n";
    // Copied by the view's length, so `body` needs no terminating zero.
    text += body;
    return text;
}

// The four vec4 are the model matrix's columns, not its rows. For the normal, take a box stretched
// by 2 along x: aModel0 is (2,0,0), its squared length 4, so a normal x of 1 becomes 2 / 4 = 0.5,
// the inverse of the stretch. The 1e-12 floor keeps an axis scaled to nothing from dividing by
// zero. The length is left uneven, as the fragment shader normalizes after interpolation.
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

// uUnlit is tested first, so it wins over uGround. Ground colours are laid on in order, each
// covering the last: rock begins where n.y falls to 0.82 (about 35 degrees of slope) and is full
// at 0.6 (about 53), and above a height of 60 the peak colour hides even rock. Diffuse light is
// squared: 1 facing the sun, 0.25 side on, 0 facing away, where the ambient light alone remains.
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
uniform int uGround;     // 1: terrain, shaded by its height and slope
uniform int uUnlit;      // 1: glows by itself (backdrops, flashes), no sun and no fog
uniform vec3 uGrass;     // the terrain's colours for the chosen environment
uniform vec3 uDirt;
uniform vec3 uRock;
uniform vec3 uPeak;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    if (uUnlit == 1) {
        // Brighter towards the middle, as a lit globe seen from afar.
        float rim = clamp(dot(n, normalize(uEye - vWorld)), 0.0, 1.0);
        fragColor = vec4(base * (0.55 + 0.6 * rim), vColor.a);
        return;
    }
    if (uGround == 1) {
        // Patches of grass and dirt in two sizes, rock on slopes, the peak colour up high.
        float patches = noise(vWorld.xz * 0.035) * 0.65 + noise(vWorld.xz * 0.21) * 0.35;
        vec3 ground = mix(uGrass, uDirt, smoothstep(0.45, 0.75, patches));
        float slope = 1.0 - n.y;
        ground = mix(ground, uRock, smoothstep(0.18, 0.4, slope));
        ground = mix(ground, uPeak, smoothstep(25.0, 60.0, vWorld.y));
        base = ground;
    }
    // Half-Lambert: a side turned from the sun, or ground under a low sun, still reads.
    float diffuse = 0.5 + 0.5 * dot(n, normalize(uSunDirection));
    vec3 lit = base * (uAmbient + uSunColor * diffuse * diffuse);
    float distance = length(vWorld - uEye);
    float fog = 1.0 - exp(-uFogDensity * distance);
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

const char* const kModelVertexShader = R"(
layout(location = 0) in vec3 aPosition; // in its bone's frame
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor; // the renderer's tint
layout(location = 7) in vec4 aPose;  // the run and idle clips' sine and cosine, times their weights
layout(location = 8) in vec4 aPart;  // the part's colour and its tint share
layout(location = 9) in float aBone;
uniform mat4 uViewProjection;
// Slot 0 is the root; slot 1 + i bone i: where it sits at rest in the model's frame (xyz), the
// axis it swings about (xyz), the cosine and sine of its phase, and its run and idle swings in
// radians.
uniform vec3 uBonePivot[17];
uniform vec4 uBoneAxis[17];
uniform vec4 uBoneSwing[17];
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
// A swing is at most about half a radian: the series are good to a thousandth there.
vec3 turn(vec3 v, vec3 k, float a) {
    float a2 = a * a;
    float c = 1.0 - a2 * (0.5 - a2 / 24.0), s = a * (1.0 - a2 * (1.0 / 6.0 - a2 / 120.0));
    return v * c + cross(k, v) * s + k * dot(k, v) * (1.0 - c);
}
void main() {
    int bone = int(aBone + 0.5);
    vec3 axis = uBoneAxis[bone].xyz;
    vec4 swing = uBoneSwing[bone];
    // sin(clip + phase) = sin(clip) cos(phase) + cos(clip) sin(phase)
    float angle = swing.z * (aPose.x * swing.x + aPose.y * swing.y) + swing.w * (aPose.z * swing.x + aPose.w * swing.y);
    vec3 local = uBonePivot[bone] + turn(aPosition, axis, angle);
    vec3 normal = turn(aNormal, axis, angle);
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(local, 1.0);
    vWorld = world.xyz;
    vec3 x = aModel0.xyz, y = aModel1.xyz, z = aModel2.xyz;
    vNormal = x * (normal.x / max(dot(x, x), 1e-12)) + y * (normal.y / max(dot(y, y), 1e-12)) +
              z * (normal.z / max(dot(z, z), 1e-12));
    vColor = vec4(aPart.rgb * mix(vec3(1.0), aColor.rgb, aPart.a), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// which cover the screen. Subtracting the near point from the far one leaves the view direction
// without the eye's position. Depth comes out as exactly 1, so against a buffer cleared to 1 the
// depth test must let equal values pass.
const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Both branches give uHorizon at up = 0, so no seam shows; below it uBelow is reached at a sixth
// down. Three powers shape the sun: 5 degrees off centre the 900th has dropped to about 0.03 while
// the 40th is still near 0.86. Stars light the cells whose hash reaches 0.9985, roughly one in
// 670, and fade towards the horizon.
const char* const kSkyFragmentShader = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uStars;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float up = d.y;
    vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55)) : mix(uHorizon, uBelow, clamp(-up * 6.0, 0.0, 1.0));
    float toSun = max(dot(d, normalize(uSunDirection)), 0.0);
    sky += uSunColor * (pow(toSun, 900.0) * 4.0 + pow(toSun, 40.0) * 0.25 + pow(toSun, 6.0) * 0.08);
    if (uStars > 0.0 && up > 0.0) {
        vec3 cell = floor(d * 300.0);
        float star = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        sky += vec3(step(0.9985, star) * uStars * up);
    }
    fragColor = vec4(sky, 1.0);
}
)";

} // namespace window
