// Fuzz target: the scene loader, from text (validation, object building, prefabs, fields).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/SceneFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto scene = platform::SceneFile::loadText(engine, text, "fuzz.json", "", 0, errors);
    if (!scene == errors.empty()) __builtin_trap(); // a scene, or the errors why not
    return 0;
}
