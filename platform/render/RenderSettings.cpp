/*
 * Keeps the chosen quality level within the fixed list, and records and logs each change request.
 */
#include "platform/render/RenderSettings.hpp"

#include <algorithm>
#include <string>

#include "platform/core/EngineContext.hpp"
#include "platform/services/Log.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

std::string_view RenderSettings::qualityName(int level) {
    // Clamping comes before the cast, as a negative int would become a huge index: -1 gives "Very
    // Low", 9 gives "Ultra".
    return kQualityLevels[static_cast<std::size_t>(std::clamp(level, 0, qualityLevelCount() - 1))];
}

void RenderSettings::setQualityLevel(int level) {
    quality_ = std::clamp(level, 0, qualityLevelCount() - 1);
    history_.push_back(quality_);
    std::string line =
        "graphics quality level " + std::to_string(quality_) + " (" + std::string(qualityName(quality_)) + ")";
    // The request is logged only when clamping altered it.
    if (quality_ != level) line += ", asked for " + std::to_string(level);
    engine_->log().write(line);
}

} // namespace platform
