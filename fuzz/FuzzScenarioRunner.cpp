// Fuzz target: the scenario runner carrying out short scenarios over the bundled scenes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/data/JsonReader.hpp"
#include "scenario/Scenario.hpp"
#include "scenario/ScenarioRunner.hpp"

#ifndef FS_SOURCE_DIR
#define FS_SOURCE_DIR "."
#endif

namespace {
// Long runs are not what this looks for: a few seconds of game at most, a few dozen steps.
constexpr long long kMaxFrames = 600;
constexpr std::size_t kMaxSteps = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::JsonResult r = platform::parseJson(text, "fuzz.scenario.json");
    if (!r.ok()) return 0;
    platform::Scenario scenario;
    const auto read = platform::parseScenario(r.value, FS_SOURCE_DIR "/tests/scenarios/fuzz.scenario.json",
                                              FS_SOURCE_DIR "/scenes/build.json", scenario);
    if (!read.ok() || scenario.steps.size() > kMaxSteps) return 0;
    long long frames = 0;
    for (const auto& step : scenario.steps) frames += step.frames > 0 ? step.frames : 1;
    if (frames > kMaxFrames) return 0;
    const platform::ScenarioRunner runner(FS_SOURCE_DIR "/scenes/build.json");
    (void)runner.run(scenario);
    return 0;
}
