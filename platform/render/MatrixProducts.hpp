#pragma once
// glm's 4 x 4 matrix products, written out so that they are inlined where a look works out a few
// hundred of them (the view's boxes, a posed model's bones): at -O2 glm's own stay calls. Each
// sums in glm's own order, so every float is the one glm gives; keep it so (the bot's runs are
// replayed to the bit).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// m * v.
[[gnu::always_inline]] inline glm::vec4 product(const glm::mat4& m, const glm::vec4& v) {
    return (m[0] * v.x + m[1] * v.y) + (m[2] * v.z + m[3] * v.w);
}

// a * b.
[[gnu::always_inline]] inline glm::mat4 product(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int i = 0; i < 4; ++i) r[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2] + a[3] * b[i][3];
    return r;
}

// glm::translate(m, v): m moved by v in its own frame.
[[gnu::always_inline]] inline glm::mat4 translated(const glm::mat4& m, const glm::vec3& v) {
    glm::mat4 r(m);
    r[3] = m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[3];
    return r;
}

} // namespace platform
