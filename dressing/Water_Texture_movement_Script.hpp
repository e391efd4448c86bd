#pragma once
// Scrolls the water texture of its object's material down by one texture height a game-time second.

#include "platform/Platform.hpp"
#include "platform/render/Renderer.hpp"

namespace game {

class Water_Texture_movement_Script : public platform::LogicComponent {
    FS_COMPONENT(Water_Texture_movement_Script)
  public:
    void onBegin() override;
    void onTick() override;

  private:
    platform::Material* material_ = nullptr;
};

} // namespace game
