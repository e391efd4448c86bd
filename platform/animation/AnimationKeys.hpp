#pragma once
// The keys of the clips that move their object: local position and rotation at points of a
// clip's time, by clip name. Between two keys a position moves in a straight line and a rotation
// turns the short way; before the first key and after the last the nearest key holds. A clip
// that has keys lasts until its last one. Scene data:
//   {"arrive": [{"time": 0, "position": [0, 0, -120]}, {"time": 20, "position": [0, 0, 60], "rotation": [0, 90, 0]}]}
// A key names a position, a rotation (Euler degrees) or both; times rise from key to key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace platform {

struct AnimationKeys {
    static constexpr const char* kTypeName = "AnimationKeys";

    struct Key {
        float time = 0.0f;
        std::optional<glm::vec3> position;
        std::optional<glm::vec3> rotation; // Euler degrees, as written
    };
    struct Track {
        std::string clip;
        std::vector<Key> keys;

        float length() const { return keys.empty() ? 0.0f : keys.back().time; }
        // The pose at `time`; none where the track has no key of that kind.
        std::optional<glm::vec3> positionAt(float time) const;
        std::optional<glm::quat> rotationAt(float time) const;
    };
    std::vector<Track> tracks;

    const Track* find(std::string_view clip) const;

    // "" or what is wrong; nothing changes on an error.
    std::string fromJson(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace platform
