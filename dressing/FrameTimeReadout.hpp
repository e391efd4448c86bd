#pragma once
// What the two frame-time readouts share: a smoothed frame time, and a label across the top of
// the screen, "12.3 ms (81 fps)", one fiftieth of the screen high. They differ in font size and
// colour only. Not a component of its own; fpsDisplay and FPSDisplay are.
//
// Before the first tick the smoothed time is 0 and the rate 1 / 0: the label then reads
// "0.0 ms (∞ fps)".

#include <string_view>

#include "platform/Platform.hpp"

namespace game {

class FrameTimeReadout : public platform::LogicComponent {
  public:
    float deltaTime = 0.0f; // seconds, smoothed

    void describe(platform::FieldVisitor& v) override {
        v.runtime("deltaTime", deltaTime, "Smoothed frame time, in seconds");
    }
    void onTick() override;
    void onDrawGui() override;

    // The label's text for a smoothed frame time, written into `buffer`.
    static std::string_view format(float deltaTime, char (&buffer)[64]);

  protected:
    virtual int fontSize(int screenHeight) const = 0;
    virtual glm::vec4 textColor() const = 0;
};

} // namespace game
