#pragma once
// The `expect` checks of a scenario, over a running engine. It remembers where the last log
// check stopped, so that consecutive log checks match lines in order.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

class ScenarioChecks {
  public:
    static constexpr double kDefaultWithin = 1e-4;

    explicit ScenarioChecks(Engine& engine) : engine_(&engine) {}

    // One checked `expect` value (see Scenario.hpp). "" when it holds, else
    // "expected <what>, found <what>".
    std::string check(const nlohmann::json& expect);

    // The first log line the next log check looks at.
    std::size_t logCursor() const { return logCursor_; }

  private:
    std::string checkObjectFlag(const std::string& key, const nlohmann::json& expect);
    // `position` / `rotation`: an object's world pose (rotation given in Euler degrees).
    std::string checkPose(const std::string& key, const nlohmann::json& expect);
    std::string checkGrounded(const nlohmann::json& expect);
    std::string checkComponentField(const std::string& key, const nlohmann::json& expect);
    std::string checkStore(const nlohmann::json& expect);
    std::string checkLog(const nlohmann::json& expect, bool none);
    std::string checkAudio(const nlohmann::json& audio);
    std::string checkAds(const nlohmann::json& ads);

    Engine* engine_;
    std::size_t logCursor_ = 0;
};

// Two JSON values alike, numbers within `within` of each other (inside arrays and objects too).
bool sameJson(const nlohmann::json& expected, const nlohmann::json& found, double within);

} // namespace platform
