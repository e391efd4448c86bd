// The two roundings the front end shows the player: the loading bar's percentage (halves away
// from zero, as the label's number format does) and the quality slider's level (halves to even).

#include <gtest/gtest.h>

#include "frontend/MissionOneSelection.hpp"
#include "frontend/settingscript.hpp"

namespace {

TEST(FrontEndRounding, LoadingPercentRoundsHalvesUpAndKeepsItsSizeMarkup) {
    struct Case {
        float bar;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "<size=35>0%</size>"}, Case{0.125f, "<size=35>13%</size>"}, Case{0.2f, "<size=35>20%</size>"},
          Case{0.375f, "<size=35>38%</size>"}, Case{1.0f, "<size=35>100%</size>"}})
        EXPECT_EQ(game::MissionOneSelection::percentText(c.bar), c.text) << "bar " << c.bar;
}

TEST(FrontEndRounding, QualityLevelRoundsHalvesToTheEvenLevel) {
    struct Case {
        float position;
        int level;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{2.49f, 2}, Case{2.51f, 3}})
        EXPECT_EQ(game::settingscript::qualityLevelOf(c.position), c.level) << "position " << c.position;
}

} // namespace
