/*
 * Places a rectangle on the screen and tests the attached input's touches against it. Initial
 * works out the rectangle and the knob's rest point from the anchor; the queries convert each
 * touch to GUI pixels and hit-test it there. The press, release and drag queries first put the
 * knob back at rest, and the drag walk then moves it under the finger. The drag reference lives on
 * between frames, so a drag query should run every frame to catch the landing that sets it.
 */
#include "controls/TouchScreenVal1.hpp"

#include <glm/geometric.hpp>

#include "platform/ui/Gui.hpp"
#include "platform/ui/Rect.hpp"

namespace game {

using platform::TouchPhase;

namespace {
// The screen as whole pixels, as the engine reports it.
glm::ivec2 screenOf(const platform::Input* input) {
    if (!input) return {0, 0};
    return {static_cast<int>(input->screenWidth()), static_cast<int>(input->screenHeight())};
}

bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
} // namespace

TouchScreenVal1::TouchScreenVal1() { Initial(); }

TouchScreenVal1::TouchScreenVal1(const platform::Input& input) : input_(&input) { Initial(); }

TouchScreenVal1::TouchScreenVal1(const platform::Input& input, glm::vec4 area, TouchPosition position)
    : Position(position), ButtonArea(area), input_(&input) {
    Initial();
}

void TouchScreenVal1::describe(platform::FieldVisitor& v) {
    v.scene("Position", Position, "Corner, edge centre or centre of the screen the zone is anchored to");
    v.scene("ButtonArea", ButtonArea,
            "Offset of the zone from its anchor (x, y) and its size (width, height), GUI pixels");
    v.scene("AreaTouch", AreaTouch, "Rectangle that takes touches");
    v.scene("ImgBG", ImgBG, "Background picture of the zone");
    v.scene("ImgButton", ImgButton, "Picture of the button inside the zone");
    v.scene("IsPressed", IsPressed, "A finger is on the zone");
    v.runtime("controllerPositionTemp", controllerPositionTemp, "Reference point of the current drag");
    v.runtime("controllerPositionNext", controllerPositionNext, "Where the finger is now");
    v.runtime("buttonPosition", buttonPosition, "Where the button is drawn now");
    v.runtime("buttonPositionInitial", buttonPositionInitial, "Where the button is drawn at rest");
}

// On a 1280 x 720 screen, BottomRight with an area of (-20, -10, 200, 100) gives right = 1060 and
// bottom = 610, so the zone is (1060, 610, 200, 100) and the knob rests at (1160, 660).
void TouchScreenVal1::Initial() {
    const glm::ivec2 screen = screenOf(input_);
    // Half sizes in whole pixels: a 1281-pixel screen centres on 640, not 640.5.
    const float W = static_cast<float>(screen.x), H = static_cast<float>(screen.y);
    const float hw = static_cast<float>(screen.x / 2), hh = static_cast<float>(screen.y / 2);
    const float x = ButtonArea.x, y = ButtonArea.y, w = ButtonArea.z, h = ButtonArea.w;
    // Half the zone's size is taken off so that its middle, not its corner, sits on the screen's
    // centre: on a width of 1280, a zone 200 wide starts at 540.
    const float centreX = hw - w * 0.5f + x, centreY = hh - h * 0.5f + y;
    const float right = W - w + x, bottom = H - h + y;
    bool placed = true;
    glm::vec2 corner{0.0f};
    switch (Position) {
    case TouchPosition::Top:
        corner = {centreX, y};
        break;
    case TouchPosition::Middle:
        corner = {centreX, centreY};
        break;
    case TouchPosition::Bottom:
        corner = {centreX, bottom};
        break;
    case TouchPosition::TopLeft:
        corner = {x, y};
        break;
    case TouchPosition::TopRight:
        corner = {right, y};
        break;
    case TouchPosition::MiddleLeft:
        corner = {x, centreY};
        break;
    case TouchPosition::MiddleRight:
        corner = {right, centreY};
        break;
    case TouchPosition::BottomLeft:
        corner = {x, bottom};
        break;
    case TouchPosition::BottomRight:
        corner = {right, bottom};
        break;
    default:
        placed = false; // an anchor outside the nine keeps the zone where it is
    }
    if (placed) AreaTouch = {corner.x, corner.y, w, h};
    // Worked out even when the anchor placed nothing, from the rectangle the zone already had.
    buttonPositionInitial = {AreaTouch.x + AreaTouch.z * 0.5f, AreaTouch.y + AreaTouch.w * 0.5f};
}

void TouchScreenVal1::Update() {
    if (input_)
        for (const auto& t : input_->touches())
            if (finished(t.phase)) IsPressed = false;
    Initial();
}

int TouchScreenVal1::screenHeight() const { return screenOf(input_).y; }

// On a screen 720 high, a touch at y 700, near the top, becomes GUI y 20.
glm::vec2 TouchScreenVal1::toGui(glm::vec2 p) const { return {p.x, static_cast<float>(screenHeight()) - p.y}; }

bool TouchScreenVal1::inside(glm::vec2 gui) const { return platform::Rect::of(AreaTouch).contains(gui); }

// One qualifying finger is enough, whatever later touches in the list do. A moving finger does not
// count, so one sliding across the zone presses it only once it rests.
bool TouchScreenVal1::OnTouchPress() {
    buttonPosition = buttonPositionInitial;
    bool pressed = false;
    if (!input_) return false;
    for (const auto& t : input_->touches()) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary) {
            if (inside(toGui(t.position))) IsPressed = pressed = true;
        } else {
            IsPressed = false;
        }
    }
    return pressed;
}

// A canceled touch counts as a release just as an ended one does, and only its final position
// matters, not where it landed.
bool TouchScreenVal1::OnTouchRelease() {
    buttonPosition = buttonPositionInitial;
    bool released = false;
    if (!input_) return false;
    for (const auto& t : input_->touches()) {
        if (finished(t.phase)) {
            if (inside(toGui(t.position))) IsPressed = released = true;
        } else {
            IsPressed = false;
        }
    }
    return released;
}

glm::vec2 TouchScreenVal1::walkDrags(bool fixdrag, glm::vec2& lastStep) {
    buttonPosition = buttonPositionInitial;
    glm::vec2 sum{0.0f};
    if (!input_) return sum;
    for (const auto& t : input_->touches()) {
        const glm::vec2 q = toGui(t.position);
        // A finger outside the zone adds nothing this frame and leaves the drag reference alone.
        if (!inside(q)) continue;
        if (t.phase == TouchPhase::Began) {
            // Landing sets the reference that later steps are measured from, and adds no movement
            // itself.
            controllerPositionNext = controllerPositionTemp = buttonPosition = q;
            IsPressed = true;
            continue;
        }
        controllerPositionNext = q;
        // Measured from the reference, not from the last frame: landing at (100, 100) and moving
        // to (120, 90) gives (20, -10), added to the sum as (20, 10).
        const glm::vec2 d = q - controllerPositionTemp;
        lastStep = d;
        // GUI y grows downward; the summed direction is reported y up.
        sum += glm::vec2{d.x, -d.y};
        // Moves the reference halfway to the finger, here to (110, 95). A finger then held still
        // gives (10, -5), then (5, -2.5), so the step fades out; without this it stays at its full
        // length.
        if (fixdrag) controllerPositionTemp += (q - controllerPositionTemp) * 0.5f;
        IsPressed = true;
        buttonPosition = q;
    }
    return sum;
}

glm::vec2 TouchScreenVal1::OnTouchDirection(bool fixdrag) {
    glm::vec2 unused{0.0f};
    const glm::vec2 sum = walkDrags(fixdrag, unused);
    const float length = glm::length(sum);
    // The threshold avoids dividing by a zero length when there is no drag or when drags cancel
    // out. A sum of (20, 10) becomes about (0.89, 0.45).
    return length > 0.00001f ? sum / length : glm::vec2{0.0f};
}

// The sum is dropped here; with several fingers in the zone, the last one in the list that did not
// just land decides.
glm::vec2 TouchScreenVal1::OnDragDirection(bool fixdrag) {
    glm::vec2 step{0.0f};
    walkDrags(fixdrag, step);
    return step;
}

void TouchScreenVal1::Draw(platform::Gui& gui) {
    Update();
    // The knob is a square half as wide as the zone and half as large again while pressed: 100,
    // then 150, for a zone 200 wide. It is drawn centred on buttonPosition, which Update leaves as
    // the last query set it.
    float s = AreaTouch.z * 0.5f;
    if (IsPressed) s *= 1.5f;
    if (ImgBG) gui.drawTexture(platform::Rect::of(AreaTouch), ImgBG);
    if (ImgButton) gui.drawTexture({buttonPosition.x - s * 0.5f, buttonPosition.y - s * 0.5f, s, s}, ImgButton);
}

} // namespace game
