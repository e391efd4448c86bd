/*
 * Walks a slash-separated path one segment at a time, matching the first among the roots and
 * leaving the rest to the object found.
 */
#include "platform/core/ObjectPath.hpp"

#include <charconv>

#include "platform/core/SceneObject.hpp"

namespace platform {

SceneObject* findAmong(const std::vector<std::shared_ptr<SceneObject>>& siblings, std::string_view segment) {
    // The whole segment is tried as a name first, so an object really named "A[2]" wins over the
    // third "A".
    for (const auto& s : siblings)
        if (!s->destroyed() && s->name() == segment) return s.get();
    if (segment.size() < 3 || segment.back() != ']') return nullptr;
    auto open = segment.rfind('[');
    if (open == std::string_view::npos) return nullptr;
    std::size_t index = 0;
    // For "Soldier(Clone)[2]" the bracket is at 14 of 17 characters, which leaves one digit, "2".
    auto digits = segment.substr(open + 1, segment.size() - open - 2);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return nullptr;
    auto name = segment.substr(0, open);
    for (const auto& s : siblings) {
        // Destroyed siblings are not counted, so later ones move down an index.
        if (s->destroyed() || s->name() != name) continue;
        if (index == 0) return s.get();
        --index;
    }
    return nullptr;
}

SceneObject* findPath(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view path) {
    auto slash = path.find('/');
    SceneObject* at = findAmong(roots, path.substr(0, slash));
    if (!at || slash == std::string_view::npos) return at;
    return at->find(path.substr(slash + 1));
}

} // namespace platform
