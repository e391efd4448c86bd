#include "platform/core/EulerZXY.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace platform {

glm::quat fromEulerZXY(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 toEulerZXY(const glm::quat& rotation) {
    // Ry * Rx * Rz has, row by column: m12 = -sin x; m02 = sin y cos x, m22 = cos y cos x;
    // m10 = cos x sin z, m11 = cos x cos z. glm's matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f, z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down: Y and Z turn about the same axis; give it all to Y. With z = 0,
        // m00 = cos y and m20 = -sin y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(glm::vec3(x, y, z));
}

} // namespace platform
