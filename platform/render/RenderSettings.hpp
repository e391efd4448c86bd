#pragma once
// The graphics quality level, chosen from a fixed list of named levels. It lives as long as the
// engine, across scene loads. Reach it with engine().service<RenderSettings>().
// (The scene's sky is Scene::sky() / setSky.)

#include <array>
#include <string_view>
#include <vector>

#include "platform/services/EngineService.hpp"

namespace platform {

class EngineContext;

class RenderSettings : public EngineService {
  public:
    static constexpr std::array<std::string_view, 6> kQualityLevels{"Very Low", "Low",       "Medium",
                                                                    "High",     "Very High", "Ultra"};

    explicit RenderSettings(EngineContext& engine) : engine_(&engine) {}

    static int qualityLevelCount() { return static_cast<int>(kQualityLevels.size()); }
    static std::string_view qualityName(int level);

    int qualityLevel() const { return quality_; }
    // Clamped to the list; every call is logged and recorded.
    void setQualityLevel(int level);
    // Every level set, in order, after clamping.
    const std::vector<int>& qualityHistory() const { return history_; }

  private:
    EngineContext* engine_;
    int quality_ = 0;
    std::vector<int> history_;
};

} // namespace platform
