#pragma once
// A template object of a scene file, kept as its validated description; instantiate builds copies.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct Prefab {
    std::string name;
    nlohmann::json definition;
    std::string tag = "Untagged"; // the tag its copies carry, read once from the definition
};

} // namespace platform
