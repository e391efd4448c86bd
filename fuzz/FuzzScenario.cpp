// Fuzz target: the scenario parser (header, build list, every step's shape).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/data/JsonReader.hpp"
#include "scenario/Scenario.hpp"

#ifndef FS_SOURCE_DIR
#define FS_SOURCE_DIR "."
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::JsonResult r = platform::parseJson(text, "fuzz.scenario.json");
    if (!r.ok()) return 0;
    platform::Scenario scenario;
    // As if it lay among the project's scenarios, so relative build lists can be found.
    (void)platform::parseScenario(r.value, FS_SOURCE_DIR "/tests/scenarios/fuzz.scenario.json",
                                  FS_SOURCE_DIR "/scenes/build.json", scenario);
    return 0;
}
