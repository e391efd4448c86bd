// Touch zones: placement by anchor, the inclusive hit test, and the press, release, direction and
// drag queries with one and two fingers.

#include <vector>

#include <gtest/gtest.h>

#include "controls/TouchScreenVal1.hpp"

namespace {

using game::TouchPosition;
using game::TouchScreenVal1;
using platform::Touch;
using platform::TouchPhase;

struct PlacementCase {
    TouchPosition anchor;
    glm::vec2 screen;
    glm::vec4 area;
    glm::vec4 expected;
};

class TouchZonePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TouchZonePlacement, PlacesTheZoneByItsAnchor) {
    const PlacementCase& c = GetParam();
    platform::Input input;
    input.setScreen(c.screen);
    TouchScreenVal1 zone(input, c.area, c.anchor);
    EXPECT_EQ(zone.AreaTouch, c.expected);
    EXPECT_EQ(zone.knobRestPosition(),
              glm::vec2(c.expected.x + c.expected.z * 0.5f, c.expected.y + c.expected.w * 0.5f));
}

constexpr glm::vec2 k720p{1280.0f, 720.0f};
constexpr glm::vec4 kArea{-10.0f, -10.0f, 100.0f, 100.0f};

INSTANTIATE_TEST_SUITE_P(
    Anchors, TouchZonePlacement,
    ::testing::Values(PlacementCase{TouchPosition::Top, k720p, kArea, {580, -10, 100, 100}},
                      PlacementCase{TouchPosition::Middle, k720p, kArea, {580, 300, 100, 100}},
                      PlacementCase{TouchPosition::Bottom, k720p, kArea, {580, 610, 100, 100}},
                      PlacementCase{TouchPosition::TopLeft, k720p, kArea, {-10, -10, 100, 100}},
                      PlacementCase{TouchPosition::TopRight, k720p, kArea, {1170, -10, 100, 100}},
                      PlacementCase{TouchPosition::MiddleLeft, k720p, kArea, {-10, 300, 100, 100}},
                      PlacementCase{TouchPosition::MiddleRight, k720p, kArea, {1170, 300, 100, 100}},
                      PlacementCase{TouchPosition::BottomLeft, k720p, kArea, {-10, 610, 100, 100}},
                      PlacementCase{TouchPosition::BottomRight, k720p, kArea, {1170, 610, 100, 100}},
                      // Half the screen is taken in whole pixels: 1281 / 2 is 640, 721 / 2 is 360.
                      PlacementCase{TouchPosition::Middle, {1281, 721}, {0, 0, 100, 100}, {590, 310, 100, 100}},
                      PlacementCase{TouchPosition::Bottom, {1281, 721}, {0, 0, 101, 50}, {589.5f, 671, 101, 50}}));

TEST(TouchZonePlacementTest, AnUnknownAnchorKeepsTheZoneAndCentresTheKnobOnIt) {
    platform::Input input;
    TouchScreenVal1 zone(input);
    zone.AreaTouch = {10, 20, 40, 60};
    zone.ButtonArea = {0, 0, 500, 500};
    zone.Position = static_cast<TouchPosition>(9);
    zone.Initial();
    EXPECT_EQ(zone.AreaTouch, glm::vec4(10, 20, 40, 60));
    EXPECT_EQ(zone.knobRestPosition(), glm::vec2(30, 50));
}

TEST(TouchZonePlacementTest, UpdateFollowsTheScreenAndClearsThePressOnFinishedTouches) {
    platform::Input input;
    TouchScreenVal1 zone(input, kArea, TouchPosition::BottomRight);
    zone.IsPressed = true;
    input.setScreen({1920, 1080});
    input.stageTouches({Touch{1, {5, 5}, {}, TouchPhase::Canceled}});
    input.beginFrame();
    zone.Update();
    EXPECT_FALSE(zone.IsPressed);
    EXPECT_EQ(zone.AreaTouch, glm::vec4(1810, 970, 100, 100));
}

// A zone at GUI (100, 200) of 50 x 40 on a 1280 x 720 screen; fingers are placed in GUI pixels.
class TouchZoneQueries : public ::testing::Test {
  protected:
    TouchZoneQueries() : zone(input) { zone.AreaTouch = {100, 200, 50, 40}; }

    static Touch finger(int id, TouchPhase phase, float guiX, float guiY) {
        return Touch{id, {guiX, 720.0f - guiY}, {}, phase};
    }
    void frame(std::vector<Touch> touches) {
        input.stageTouches(touches);
        input.beginFrame();
    }

    platform::Input input;
    TouchScreenVal1 zone;
};

TEST_F(TouchZoneQueries, EveryEdgeIsInsideAndAZeroSizedZoneStillCatchesItsEdge) {
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case c : {Case{150, 220, true}, Case{100, 200, true}, Case{125, 240, true}, Case{150.01f, 220, false},
                         Case{125, 199.99f, false}, Case{99.99f, 220, false}, Case{125, 240.01f, false}}) {
        frame({finger(0, TouchPhase::Stationary, c.x, c.y)});
        EXPECT_EQ(zone.OnTouchPress(), c.inside) << c.x << ", " << c.y;
    }
    zone.AreaTouch = {300, 300, 0, 0};
    frame({finger(0, TouchPhase::Began, 300, 300)});
    EXPECT_TRUE(zone.OnTouchPress());
}

TEST_F(TouchZoneQueries, PressIsALandingOrAStillFingerAndAnyMoveOrLiftClearsIt) {
    struct Case {
        std::vector<Touch> touches;
        bool result;
        bool pressedAfter;
    };
    const Case cases[] = {
        {{finger(0, TouchPhase::Began, 120, 220)}, true, true},
        {{finger(0, TouchPhase::Moved, 122, 220)}, false, false},
        {{finger(0, TouchPhase::Stationary, 122, 220)}, true, true},
        {{}, false, true},                                        // no touches: the flag keeps its value
        {{finger(0, TouchPhase::Began, 500, 500)}, false, true},  // a landing elsewhere changes nothing
        {{finger(0, TouchPhase::Ended, 500, 500)}, false, false}, // a lift anywhere clears it
        // The later finger in index order has the last word on the flag, not on the result.
        {{finger(0, TouchPhase::Stationary, 120, 220), finger(1, TouchPhase::Moved, 900, 100)}, true, false},
    };
    int step = 0;
    for (const Case& c : cases) {
        frame(c.touches);
        EXPECT_EQ(zone.OnTouchPress(), c.result) << "step " << step;
        EXPECT_EQ(zone.IsPressed, c.pressedAfter) << "step " << step;
        ++step;
    }
}

TEST_F(TouchZoneQueries, ReleaseIsALiftInsideTheZone) {
    struct Case {
        std::vector<Touch> touches;
        bool result;
        bool pressedAfter;
    };
    const Case cases[] = {
        {{finger(0, TouchPhase::Began, 120, 220)}, false, false},
        {{finger(0, TouchPhase::Ended, 120, 220)}, true, true},
        {{finger(0, TouchPhase::Stationary, 600, 600)}, false, false},
        {{finger(0, TouchPhase::Canceled, 150, 240)}, true, true},
        {{finger(0, TouchPhase::Ended, 600, 600)}, false, true}, // a lift outside changes nothing
        {{}, false, true},
    };
    int step = 0;
    for (const Case& c : cases) {
        frame(c.touches);
        EXPECT_EQ(zone.OnTouchRelease(), c.result) << "step " << step;
        EXPECT_EQ(zone.IsPressed, c.pressedAfter) << "step " << step;
        ++step;
    }
}

TEST_F(TouchZoneQueries, DirectionIsFromTheLandingPointWithoutDragFixing) {
    zone.AreaTouch = {100, 180, 50, 60};
    frame({finger(0, TouchPhase::Began, 110, 230)});
    EXPECT_EQ(zone.OnTouchDirection(false), glm::vec2(0, 0));
    EXPECT_TRUE(zone.IsPressed);
    EXPECT_EQ(zone.knobPosition(), glm::vec2(110, 230));

    // 30 right and 40 up the screen (40 down in GUI pixels): reported y up.
    frame({finger(0, TouchPhase::Moved, 140, 190)});
    const glm::vec2 d = zone.OnTouchDirection(false);
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
    EXPECT_EQ(zone.knobPosition(), glm::vec2(140, 190));

    // Out of the zone without lifting: skipped, and the knob is back at rest.
    frame({finger(0, TouchPhase::Moved, 400, 400)});
    EXPECT_EQ(zone.OnTouchDirection(false), glm::vec2(0, 0));
    EXPECT_EQ(zone.knobPosition(), zone.knobRestPosition());

    // Back in: still measured from where it first landed.
    frame({finger(0, TouchPhase::Moved, 110, 200)});
    EXPECT_EQ(zone.OnTouchDirection(false), glm::vec2(0, 1));

    // The frame of the lift still counts the lifted finger.
    frame({finger(0, TouchPhase::Ended, 140, 230)});
    EXPECT_EQ(zone.OnTouchDirection(false), glm::vec2(1, 0));
}

TEST_F(TouchZoneQueries, TwoFingersSumTheirDirectionsAndTheLaterGivesTheDragStep) {
    zone.AreaTouch = {0, 0, 1000, 700};
    frame({finger(0, TouchPhase::Began, 100, 100)});
    zone.OnTouchDirection(false);
    // Both are measured from the one landing point: finger 0 is 10 right of it, finger 1 (which
    // slid in from outside) 10 up the screen; the sum points up-right at 45 degrees.
    frame({finger(0, TouchPhase::Moved, 110, 100), finger(1, TouchPhase::Moved, 100, 90)});
    const glm::vec2 d = zone.OnTouchDirection(false);
    EXPECT_NEAR(d.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(d.y, 0.70710677f, 1e-6f);
    // The drag step is the later finger's, in GUI orientation.
    EXPECT_EQ(zone.OnDragDirection(false), glm::vec2(0, -10));
    // A second landing moves the one reference point.
    frame({finger(0, TouchPhase::Stationary, 110, 100), finger(1, TouchPhase::Began, 300, 300)});
    EXPECT_EQ(zone.OnDragDirection(false), glm::vec2(10, 0));
    EXPECT_EQ(zone.dragReference(), glm::vec2(300, 300));
}

TEST_F(TouchZoneQueries, WithDragFixingTheReferenceChasesTheFingerByHalves) {
    zone.AreaTouch = {0, 0, 1000, 700};
    frame({finger(0, TouchPhase::Began, 100, 100)});
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(0, 0));
    frame({finger(0, TouchPhase::Moved, 180, 140)});
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(80, 40));
    EXPECT_EQ(zone.dragReference(), glm::vec2(140, 120));
    // The finger rests: each step is half the last, and the direction keeps pointing the same way.
    frame({finger(0, TouchPhase::Stationary, 180, 140)});
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(40, 20));
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(20, 10));
    const glm::vec2 d = zone.OnTouchDirection(true);
    EXPECT_NEAR(d.x, 0.894427f, 1e-5f);
    EXPECT_NEAR(d.y, -0.447214f, 1e-5f);
    // Once the remaining distance is under 0.00001 the direction is zero.
    for (int i = 0; i < 40; ++i) zone.OnTouchDirection(true);
    EXPECT_EQ(zone.OnTouchDirection(true), glm::vec2(0, 0));
}

TEST_F(TouchZoneQueries, WithDragFixingTheSecondFingerIsMeasuredFromTheMovedReference) {
    zone.AreaTouch = {0, 0, 1000, 700};
    frame({finger(0, TouchPhase::Began, 100, 100)});
    zone.OnTouchDirection(true);
    // Finger 0 moves the reference to (110, 100); finger 1 (never landed in the zone this drag)
    // measures (130, 100) - (110, 100).
    frame({finger(0, TouchPhase::Moved, 120, 100), finger(1, TouchPhase::Moved, 130, 100)});
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(20, 0));
    EXPECT_EQ(zone.dragReference(), glm::vec2(120, 100));
}

TEST_F(TouchZoneQueries, NoTouchesLeaveEverythingAsItWas) {
    zone.IsPressed = true;
    frame({});
    EXPECT_FALSE(zone.OnTouchPress());
    EXPECT_FALSE(zone.OnTouchRelease());
    EXPECT_EQ(zone.OnTouchDirection(true), glm::vec2(0, 0));
    EXPECT_EQ(zone.OnDragDirection(true), glm::vec2(0, 0));
    EXPECT_TRUE(zone.IsPressed);
}

} // namespace
