/*
 * Turns scene JSON into keyed tracks and back, and samples a track at a moment of its clip.
 * Reading goes from fromJson through readKey to readVec3, and each level hands a reason back up
 * for its caller to prefix with the place. Sampling goes through around, which picks the
 * neighbouring keys that carry the wanted kind, so positions and rotations are interpolated
 * independently of each other. It stops at the first key late enough, which relies on the rising
 * times that fromJson enforces.
 */
#include "platform/animation/AnimationKeys.hpp"

#include <cmath>

#include "platform/data/JsonReader.hpp"

namespace platform {

namespace {

std::optional<glm::vec3> readVec3(const nlohmann::json& v, std::string& why) {
    if (!v.is_array() || v.size() != 3) {
        why = "expected [x, y, z]";
        return std::nullopt;
    }
    glm::vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        auto f = toFloat32(v[static_cast<std::size_t>(i)], &why);
        if (!f) return std::nullopt;
        // An infinity or NaN let in here would carry into every pose interpolated from this key.
        if (!std::isfinite(*f)) {
            why = "expected finite numbers";
            return std::nullopt;
        }
        out[i] = *f;
    }
    return out;
}

// Returns "" when the key is good. On an error the key may already be half filled, so the caller
// has to drop it.
std::string readKey(const nlohmann::json& v, AnimationKeys::Key& key) {
    if (!v.is_object()) return R"(expected {"time": t, "position": [x, y, z], "rotation": [x, y, z]})";
    for (const auto& [name, value] : v.items()) {
        std::string why;
        if (name == "time") {
            auto t = toFloat32(value, &why);
            if (!t) return "time: " + why;
            if (!std::isfinite(*t) || *t < 0.0f) return "time: expected a number of seconds, 0 or more";
            key.time = *t;
        } else if (name == "position" || name == "rotation") {
            auto p = readVec3(value, why);
            if (!p) return name + ": " + why;
            (name == "position" ? key.position : key.rotation) = *p;
        } else {
            return "unknown key \"" + name + "\" (time, position, rotation)";
        }
    }
    // Asked after the loop because members may come in any order; the default time of 0 would
    // otherwise pass for a written one.
    if (!v.contains("time")) return "needs a time";
    if (!key.position && !key.rotation) return "needs a position, a rotation or both";
    return {};
}

// The two keys of that kind around `time`, and how far between them it lies.
template <class Has>
bool around(const std::vector<AnimationKeys::Key>& keys, float time, Has has, const AnimationKeys::Key*& from,
            const AnimationKeys::Key*& to, float& t) {
    // With position keys at 0 and 20 and a rotation-only key at 10, time 5 gives a position the
    // keys 0 and 20 with t = 0.25, and gives a rotation the key at 10 twice with t = 0.
    from = to = nullptr;
    for (const auto& k : keys) {
        if (!has(k)) continue;
        if (k.time <= time) from = &k;
        if (k.time >= time) {
            to = &k;
            break;
        }
    }
    if (!from && !to) return false;
    // Outside the keyed range one side is still null and borrows the other, which makes the end
    // key hold.
    if (!from) from = to;
    if (!to) to = from;
    const float span = to->time - from->time;
    // The span is 0 when both sides are one key, also when the time falls exactly on it; dividing
    // would then give NaN.
    t = span > 0.0f ? (time - from->time) / span : 0.0f;
    return true;
}

} // namespace

std::optional<glm::vec3> AnimationKeys::Track::positionAt(float time) const {
    const Key *from, *to;
    float t;
    if (!around(
            keys, time, [](const Key& k) { return k.position.has_value(); }, from, to, t))
        return std::nullopt;
    // Both optionals hold a value, since the lambda let only keys with a position through.
    return glm::mix(*from->position, *to->position, t);
}

std::optional<glm::quat> AnimationKeys::Track::rotationAt(float time) const {
    const Key *from, *to;
    float t;
    if (!around(
            keys, time, [](const Key& k) { return k.rotation.has_value(); }, from, to, t))
        return std::nullopt;
    // Interpolating quaternions rather than the Euler angles gives the short turn: from 0 to 270
    // degrees about one axis, halfway is -45, not 135.
    return glm::slerp(glm::quat(glm::radians(*from->rotation)), glm::quat(glm::radians(*to->rotation)), t);
}

// The pointer leads into tracks, so it is good only until that list changes, for instance by a
// successful fromJson.
const AnimationKeys::Track* AnimationKeys::find(std::string_view clip) const {
    for (const auto& track : tracks)
        if (track.clip == clip) return &track;
    return nullptr;
}

std::string AnimationKeys::fromJson(const nlohmann::json& j) {
    if (j.is_null()) {
        tracks.clear();
        return {};
    }
    if (!j.is_object()) return R"(expected {"clip": [{"time": t, "position": [x, y, z]}, ...], ...})";
    // Filled apart from the live tracks and moved over them at the end, so an early return leaves
    // the old ones in place.
    AnimationKeys read;
    for (const auto& [clip, keys] : j.items()) {
        const std::string where = "clip \"" + clip + "\": ";
        if (!keys.is_array() || keys.empty()) return where + "expected a list of one key or more";
        Track track{clip, {}};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Key key;
            if (std::string why = readKey(keys[i], key); !why.empty())
                return where + "key " + std::to_string(i) + ": " + why;
            // Equal times are refused too. This keeps the span between neighbouring keys above 0
            // and makes the last key's time the track's length.
            if (!track.keys.empty() && key.time <= track.keys.back().time)
                return where + "key " + std::to_string(i) + ": its time must be later than the key before it";
            track.keys.push_back(key);
        }
        read.tracks.push_back(std::move(track));
    }
    *this = std::move(read);
    return {};
}

nlohmann::json AnimationKeys::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& track : tracks) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& k : track.keys) {
            // The nested braces make an object with one member, while the flat lists of three
            // floats below become arrays. A kind the key lacks is left out, not written as null.
            nlohmann::json key = {{"time", k.time}};
            if (k.position) key["position"] = {k.position->x, k.position->y, k.position->z};
            if (k.rotation) key["rotation"] = {k.rotation->x, k.rotation->y, k.rotation->z};
            keys.push_back(std::move(key));
        }
        out[track.clip] = std::move(keys);
    }
    return out;
}

} // namespace platform
