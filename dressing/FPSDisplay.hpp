#pragma once
// The small dark-blue frame-time readout (font as high as its label, a fiftieth of the screen).

#include "dressing/FrameTimeReadout.hpp"

namespace game {

class FPSDisplay : public FrameTimeReadout {
    FS_COMPONENT(FPSDisplay)
  protected:
    int fontSize(int screenHeight) const override { return screenHeight / 50; }
    glm::vec4 textColor() const override { return {0.0f, 0.0f, 0.5f, 1.0f}; }
};

} // namespace game
