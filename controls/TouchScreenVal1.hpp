#pragma once
// A touch zone: a rectangle of the screen, placed by an anchor and an offset, that its owner asks
// once a frame whether a finger pressed it, lifted in it, or which way a finger drags in it. A
// plain record inside its owner's scene data; it reads the touches of the input it is attached to.
//
// Touches come in screen pixels (origin bottom-left, y up); the zone works in GUI pixels (origin
// top-left, y down), so a touch p is (p.x, H - p.y) here. Every edge of the zone counts as inside.

#include <span>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Platform.hpp"

namespace platform {
class Gui;
}

namespace game {

enum class TouchPosition : int {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    TopLeft = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomRight = 8
};

inline std::span<const std::string_view> enumNames(TouchPosition) {
    static constexpr std::string_view names[] = {"Top",        "Middle",      "Bottom",     "TopLeft",    "TopRight",
                                                 "MiddleLeft", "MiddleRight", "BottomLeft", "BottomRight"};
    return names;
}

struct TouchScreenVal1 {
    static constexpr const char* kRecordName = "TouchScreenVal1";

    // Rectangles are (x, y, width, height) in GUI pixels, as scene data writes them.
    TouchPosition Position = TouchPosition::Middle;
    glm::vec4 ButtonArea{0.0f}; // offset from the anchor (x, y) and size
    glm::vec4 AreaTouch{0.0f};  // the zone on the screen; every hit test uses it
    platform::Texture* ImgBG = nullptr;
    platform::Texture* ImgButton = nullptr;
    bool IsPressed = false; // only Draw reads it (the knob grows)

    // Unattached, a zone sees a screen of 0 x 0 and no touches (the scene's default).
    TouchScreenVal1();
    explicit TouchScreenVal1(const platform::Input& input);
    TouchScreenVal1(const platform::Input& input, glm::vec4 area, TouchPosition position);

    void describe(platform::FieldVisitor& v);
    // The input whose touches and screen the zone reads; its owner attaches it once created.
    void attach(const platform::Input& input) { input_ = &input; }

    // Places AreaTouch by the anchor on the current screen, and the knob's rest point at its centre.
    void Initial();
    // Clears IsPressed on finished touches, then places the zone again (the screen may have changed).
    void Update();
    // A finger landed or rests still in the zone this frame.
    bool OnTouchPress();
    // A finger left the screen inside the zone this frame.
    bool OnTouchRelease();
    // Unit direction of the summed drags in the zone, y up; (0, 0) when there is none.
    glm::vec2 OnTouchDirection(bool fixdrag);
    // The last finger's drag step in GUI pixels, y down.
    glm::vec2 OnDragDirection(bool fixdrag);
    // Background and knob, in the current GUI pass.
    void Draw(platform::Gui& gui);

    glm::vec2 knobPosition() const { return buttonPosition; }
    glm::vec2 knobRestPosition() const { return buttonPositionInitial; }
    glm::vec2 dragReference() const { return controllerPositionTemp; }

  private:
    bool inside(glm::vec2 gui) const;
    glm::vec2 toGui(glm::vec2 screen) const;
    int screenHeight() const;
    // Walks the zone's touches for the two direction queries; returns the summed drag and puts
    // the last finger's step in `lastStep`.
    glm::vec2 walkDrags(bool fixdrag, glm::vec2& lastStep);

    const platform::Input* input_ = nullptr;
    glm::vec2 controllerPositionTemp{0.0f}; // reference point of the current drag
    glm::vec2 controllerPositionNext{0.0f}; // latest touch point seen in the zone
    glm::vec2 buttonPosition{0.0f};         // where the knob is drawn
    glm::vec2 buttonPositionInitial{0.0f};  // the knob's rest point
};

} // namespace game
