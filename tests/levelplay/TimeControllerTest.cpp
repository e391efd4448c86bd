// The countdown's text: "0" before the minutes, two-digit seconds, both truncated toward zero
// from the time as it stood before the tick.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "levelplay/TimeController.hpp"

namespace {

using game::TimeController;

struct DisplayCase {
    float remaining;
    const char* shown;
};

class TimeControllerDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(TimeControllerDisplay, ShowsMinutesAndSeconds) {
    EXPECT_EQ(TimeController::display(GetParam().remaining), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeControllerDisplay,
                         ::testing::Values(DisplayCase{65.0f, "01:05"}, DisplayCase{9.5f, "00:09"},
                                           DisplayCase{600.0f, "010:00"}, DisplayCase{0.0f, "00:00"},
                                           DisplayCase{59.99f, "00:59"}, DisplayCase{60.0f, "01:00"},
                                           DisplayCase{10.0f, "00:10"}, DisplayCase{3599.9f, "059:59"},
                                           DisplayCase{6000.0f, "0100:00"},
                                           // Just past zero, where time's up leaves it: still 00:00.
                                           DisplayCase{-0.016f, "00:00"},
                                           // Further below zero the seconds keep their sign, as the rule has it.
                                           DisplayCase{-5.0f, "00:0-5"},
                                           // The largest limit a level can give becomes 2^31 as a float.
                                           DisplayCase{static_cast<float>(INT_MAX), "035791396:08"}));

} // namespace
