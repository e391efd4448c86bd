/*
 * Turns JSON values into short text for messages and phase names into the enum, each function
 * working from its argument alone with no shared state.
 */
#include "scenario/ScenarioText.hpp"

#include <cctype>

namespace platform {

std::string jsonText(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 120;
    // Game texts may hold any bytes; a message must not fail over one.
    std::string s = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The limit counts bytes of the dumped text, quotes and escapes included: 120 bytes stay
    // whole, 121 become 120 plus the dots, 123 in all.
    if (s.size() > kLongest) s = s.substr(0, kLongest) + "...";
    return s;
}

std::optional<TouchPhase> touchPhaseFromName(const nlohmann::json& name) {
    if (!name.is_string()) return std::nullopt;
    std::string lower;
    for (char c : name.get_ref<const std::string&>())
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "began") return TouchPhase::Began;
    if (lower == "moved") return TouchPhase::Moved;
    if (lower == "stationary") return TouchPhase::Stationary;
    if (lower == "ended") return TouchPhase::Ended;
    if (lower == "canceled" || lower == "cancelled") return TouchPhase::Canceled;
    return std::nullopt;
}

} // namespace platform
