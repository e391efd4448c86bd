#pragma once
// The large white frame-time readout (font a tenth of the screen's height).

#include "dressing/FrameTimeReadout.hpp"

namespace game {

class fpsDisplay : public FrameTimeReadout {
    FS_COMPONENT(fpsDisplay)
  protected:
    int fontSize(int screenHeight) const override { return screenHeight / 10; }
    glm::vec4 textColor() const override { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

} // namespace game
