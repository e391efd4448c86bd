/*
 * Feeds the mapper mouse and key events and checks what the engine's input reports afterwards:
 * touches with ids and phases, named buttons, axes and keys. Events gather in the mapper until
 * frame() stages them and begins the input's frame, so each expectation holds after a given number
 * of frames. Some frames bring no new event, because a phase such as Stationary shows only then.
 */
#include <gtest/gtest.h>

#include "platform/services/Input.hpp"
#include "window/InputMapper.hpp"

using platform::TouchPhase;
using window::InputMapper;

namespace {

// One frame: what the mapper stages becomes the engine's input.
const std::vector<platform::Touch>& frame(InputMapper& m, platform::Input& input) {
    // Staging comes before beginFrame(), so the events of this frame count in it and not a frame
    // later.
    m.stage(input);
    input.beginFrame();
    return input.touches();
}

} // namespace

TEST(InputMapper, MouseButtonsAreFingersThatBeginMoveAndEnd) {
    InputMapper m;
    platform::Input input;
    m.mouseButton(0, true, {100, 200});
    // The list is copied here, so t keeps this frame's touches until it is assigned again.
    auto t = frame(m, input);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.button("Fire1"));

    t = frame(m, input);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);

    // A second finger on the right button: the pointer now moves it, the first stays put.
    m.mouseButton(1, true, {300, 200});
    // Press and move fall in one frame: the touch is still Began, but already at the later
    // position.
    m.mouseMoved({320, 210});
    t = frame(m, input);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].id, 1);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    EXPECT_EQ(t[1].position, glm::vec2(320, 210));
    // The delta counts from the position last reported: 330 - 320 = 10 and 200 - 210 = -10.
    m.mouseMoved({330, 200});
    t = frame(m, input);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Moved);
    EXPECT_EQ(t[1].deltaPosition, glm::vec2(10, -10));

    m.mouseButton(0, false, {100, 200});
    t = frame(m, input);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(input.button("Fire1"));
    // An ended touch is listed for one frame only; the right button's finger then moves up to
    // index 0 but keeps id 1.
    t = frame(m, input);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, 1);
    // The lowest free id goes to the next finger, as on a phone.
    m.mouseButton(0, true, {50, 50});
    t = frame(m, input);
    ASSERT_EQ(t.size(), 2u);
    // The list runs in order of pressing, so the new finger with id 0 stands behind the older one.
    EXPECT_EQ(t[1].id, 0);
}

TEST(InputMapper, AClickWithinOneFrameStillTouchesForAFrame) {
    InputMapper m;
    platform::Input input;
    m.mouseButton(0, true, {10, 10});
    // Both events arrive before any frame, so the mapper has to spread them over two; otherwise
    // the tap would be lost.
    m.mouseButton(0, false, {10, 10});
    auto t = frame(m, input);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    t = frame(m, input);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame(m, input).empty());
}

TEST(InputMapper, KeysDriveTheNamedAxesButtonsAndKeys) {
    struct Case {
        std::vector<const char*> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out (A and RightArrow give 0), and two keys for one direction count
    // once: DownArrow with S is -1, not -2.
    const Case cases[] = {{{}, 0, 0},
                          {{"LeftArrow"}, -1, 0},
                          {{"D"}, 1, 0},
                          {{"A", "RightArrow"}, 0, 0},
                          {{"W", "LeftArrow"}, -1, 1},
                          {{"DownArrow", "S"}, 0, -1}};
    for (const Case& c : cases) {
        // A new mapper and input for each row, so no key stays held from the row before.
        InputMapper m;
        platform::Input input;
        for (const char* k : c.held) m.key(k, true);
        frame(m, input);
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(input.axis("Vertical"), c.vertical) << c.held.size();
    }

    InputMapper m;
    platform::Input input;
    m.key("Space", true);
    m.key("RightControl", true);
    m.key("Escape", true);
    frame(m, input);
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.buttonDown("Fire2"));
    EXPECT_TRUE(input.keyDown("Escape"));
    // Fire1 is held while the left ctrl or the left mouse button is.
    m.key("LeftControl", true);
    m.mouseButton(0, true, {1, 1});
    // The key goes down and up while the mouse button stays down, so its release must not let go
    // of Fire1.
    m.key("LeftControl", false);
    frame(m, input);
    EXPECT_TRUE(input.button("Fire1"));
    m.mouseButton(0, false, {1, 1});
    frame(m, input);
    EXPECT_FALSE(input.button("Fire1"));
    // Focus lost: everything comes up.
    m.key("A", true);
    frame(m, input);
    // Like any other event, the release reaches the input with the next frame.
    m.releaseAll();
    frame(m, input);
    EXPECT_FALSE(input.key("A"));
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
}
