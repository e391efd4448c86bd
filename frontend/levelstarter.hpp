#pragma once
// Shows a story object for 20 game-time seconds, then switches to the gameplay and controls objects.

#include "platform/Platform.hpp"

namespace game {

class levelstarter : public platform::LogicComponent {
    FS_COMPONENT(levelstarter)
  public:
    static constexpr float kStorySeconds = 20.0f;

    platform::Ref<platform::SceneObject> startstory;
    platform::Ref<platform::SceneObject> gameplay;
    platform::Ref<platform::SceneObject> controls;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;

    void Gameplayload();
};

} // namespace game
