#pragma once
// How scenarios spell things: values in messages, and touch phases by name.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/Input.hpp"

namespace platform {

// A JSON value as a message shows it: compact, texts quoted, cut short when long.
std::string jsonText(const nlohmann::json& value);

// "Began", "Moved", "Stationary", "Ended", "Canceled" (any case); nothing for other values.
std::optional<TouchPhase> touchPhaseFromName(const nlohmann::json& name);

} // namespace platform
