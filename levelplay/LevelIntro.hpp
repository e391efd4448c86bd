#pragma once
// A level's timed opener: shows some objects for `delay` game-time seconds, may turn the camera,
// then hides them, starts the level's first objective and removes itself.

#include <vector>

#include "platform/Platform.hpp"
#include "platform/render/Camera.hpp"

namespace game {

class LevelIntro : public platform::LogicComponent {
    FS_COMPONENT(LevelIntro)
  public:
    platform::Ref<platform::Camera> Cam;
    std::vector<platform::Ref<platform::SceneObject>> ToEnable; // shown while the intro runs
    platform::Ref<platform::SceneObject> CamDummie;             // whose rotation the camera may take
    bool DontRotate = false; // with CamDummie set: the camera takes CamDummie's rotation
    float delay = 0.0f;      // game-time seconds

    void describe(platform::FieldVisitor& v) override;
    void onActivated() override;

    void EndIt();
};

} // namespace game
