#pragma once
// Resolving "A/B/C" paths among siblings. A segment may pick one of several siblings of the same
// name by its zero-based position: "Soldier(Clone)[2]".

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

SceneObject* findAmong(const std::vector<std::shared_ptr<SceneObject>>& siblings, std::string_view segment);
SceneObject* findPath(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view path);

} // namespace platform
