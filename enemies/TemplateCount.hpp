#pragma once
// Counts the active objects that carry a template's tag, for a spawner that keeps to a number of
// them: the count is found in the scene's tag index once for each template the spawner is given,
// and read at every tick after.

#include <cstddef>

#include "platform/Platform.hpp"

namespace game {

class TemplateCount {
  public:
    int of(platform::Scene& scene, const platform::Prefab& prefab);

  private:
    const platform::Prefab* prefab_ = nullptr;
    const std::size_t* active_ = nullptr;
};

} // namespace game
