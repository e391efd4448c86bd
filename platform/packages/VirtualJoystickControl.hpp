#pragma once
// What every on-screen joystick control shares: the finger it follows. A finger that lands on the
// control's UIRect (on the same object) is its own until it lifts, wherever it goes meanwhile; a
// frame that reports no touches leaves it held where it was. A hidden or disabled control lets go.

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/LogicComponent.hpp"
#include "platform/services/Input.hpp"

namespace platform {

class VirtualJoystickControl : public LogicComponent {
  public:
    void onCreated() override;

    // The control's reading of a name it registers; `known` is false for names it does not.
    virtual float axisValue(InputId name, bool& known) const;
    virtual bool buttonValue(InputId name, bool down, bool& known) const;

    // Once a frame, from the service. The first time, the control resolves the names it registers.
    void follow(Input& input, std::uint64_t frame);
    void letGo();

    bool held() const { return held_; }
    bool wentDown() const { return wentDown_; }
    // Where the finger is (screen pixels) and how far it moved this frame.
    glm::vec2 fingerPosition() const { return position_; }
    glm::vec2 fingerStep() const { return step_; }
    // The centre and size of the control's UIRect on that screen.
    glm::vec2 centre(glm::vec2 screen) const;
    glm::vec2 size(glm::vec2 screen) const;

  protected:
    // The ids of the names in its fields, read from the scene; an empty name registers nothing.
    virtual void resolveNames(Input&) {}
    static bool same(InputId a, InputId b) { return a.index >= 0 && a.index == b.index; }

  private:
    bool namesResolved_ = false;
    bool held_ = false;
    bool wentDown_ = false;
    int finger_ = 0;
    glm::vec2 position_{0.0f};
    glm::vec2 step_{0.0f};
    std::uint64_t frame_ = 0;
};

} // namespace platform
