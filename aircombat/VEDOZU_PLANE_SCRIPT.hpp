#pragma once
// The flyable plane: a kinematic flight model in units and degrees per frame, flown from a game
// controller's named axes and buttons. Drives the plane's and the two cannons' animators, the
// engine sound, and a camera rig that follows the plane with a look offset from the right stick.
// Any collision puts the plane back at its start point. The nose points along the plane's -x.

#include <glm/vec3.hpp>

#include "platform/Platform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"

namespace game {

class VEDOZU_PLANE_SCRIPT : public platform::LogicComponent {
    FS_COMPONENT(VEDOZU_PLANE_SCRIPT)
  public:
    static constexpr glm::vec3 kStartPoint{203.0f, 55.0f, 180.0f};

    platform::Ref<platform::SceneObject> vedozucannon1;
    platform::Ref<platform::SceneObject> vedozucannon2;
    platform::Ref<platform::SceneObject> plane_camera_parent;
    platform::Ref<platform::Animator> vedozucannonanim1;
    platform::Ref<platform::Animator> vedozucannonanim2;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> plane_audio;
    bool dpad_down_ready = false;
    bool xbutton_ready = false;
    bool is_flying = false;
    bool is_accelerating = false;
    int xbutton_current = 0;
    int dpad_down_select = 0;
    float forward_speed = 0.0f;
    float stall_speed = 0.0f;
    float forward_constant = 0.0f;
    float dpad_down_current = 0.0f;
    float dpad_down_delaytime = 0.0f;
    float plane_enginesound_pitch = 0.0f;
    float plane_pitch_volume = 0.0f;
    float gyroX = 0.0f;
    float gyroY = 0.0f;
    float roll_speed = 0.0f;
    float pitch_speed = 0.0f;
    float yaw_speed = 0.0f;
    float gyromultiX = 0.0f;
    float gyromultiY = 0.0f;
    float gyrotiming = 0.0f;
    float exaustfloat = 0.0f;
    float delaytime_forcannonweapondoor = 0.0f;
    float verticalaxis_pos = 0.0f;
    float horizontalaxis_pos = 0.0f;
    float max_speed = 0.0f;
    glm::vec3 temp{0.0f};
    float plane_rot_X = 0.0f;
    float plane_rot_Y = 0.0f;
    float plane_rot_Z = 0.0f;
    float right_stick_horizontal = 0.0f;
    float right_stick_vertical = 0.0f;
    float camera_multiplier = 0.0f;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;
    void onHit(platform::Collision& collision) override;

    void xboxOneControllerUpdate();
    void plane_camera_class();
    void reset_plane();

  private:
    platform::Ref<platform::SceneObject> named(const char* name) const;
    void setPlaneBool(const char* name, bool value);
    void setWeapons(bool deployed);

    // The controller's names, resolved before the first tick.
    struct Names {
        platform::InputId horizontal, vertical, x, leftBumper, rightBumper, y, a, dpadDown, rightHorizontal,
            rightVertical;
    } in_;
};

} // namespace game
