#pragma once
// Stand-in for the on-screen joystick package: named axes and buttons that on-screen controls
// (sticks, drag pads, buttons) register, read as the engine's input is read. A name with no
// on-screen control that a finger is working falls back to the engine's input of that name, so
// keys and pads keep working beside the touch controls.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/services/EngineService.hpp"
#include "platform/services/Input.hpp"

namespace platform {

class EngineContext;
class VirtualJoystickControl;

class VirtualJoystick : public EngineService {
  public:
    explicit VirtualJoystick(EngineContext& engine);

    // The axis of a held on-screen control of that name, else the engine's axis.
    float axis(InputId name);
    // True in the frame an on-screen button of that name, or the engine's button, goes down.
    bool buttonDown(InputId name);
    // True while an on-screen button of that name, or the engine's button, is held.
    bool button(InputId name);
    // The same by name, for what does not ask every frame (each call resolves the name).
    float axis(std::string_view name) { return axis(id(name)); }
    bool buttonDown(std::string_view name) { return buttonDown(id(name)); }
    bool button(std::string_view name) { return button(id(name)); }
    // A name resolved once, to be read every frame: the engine input's id of it.
    InputId id(std::string_view name);

    // Controls register when they are created; they drop out when they are destroyed.
    void add(VirtualJoystickControl& control);

    // A frame that asked for nothing still has its touches followed, so no landing or lift is missed.
    void frameEnded(EngineContext&) override { refresh(); }

  private:
    // Brings every live control up to this frame's touches (once a frame), drops dead ones.
    void refresh();

    EngineContext* engine_;
    std::vector<Ref<VirtualJoystickControl>> controls_;
    std::uint64_t refreshedFrame_ = 0;
};

} // namespace platform
