/*
 * Runs each string through both the painter's stripMarkup and the view's plainText and expects the
 * same text from both, with size and boldness checked on the painter's side alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "view/TextMarkup.hpp"
#include "window/UiPainter.hpp"

TEST(UiMarkup, SizeAndBoldMarkupIsTakenOutAndKept) {
    struct Case {
        const char* in;
        const char* text;
        int size;
        bool bold;
    };
    // Size 0 means no size was given. With two sizes the first holds, so the WIN line gives 20,
    // not 90. Unknown or unclosed tags stay in the text.
    const Case cases[] = {{"plain", "plain", 0, false},
                          {"<size=35>Level 3</size>", "Level 3", 35, false},
                          {"<b>WIN</b> <size=20>x</size><size=90>y</size>", "WIN xy", 20, true},
                          {"<color=#ff0000>red</color>", "red", 0, false},
                          {"a < b and <unknown> stays", "a < b and <unknown> stays", 0, false},
                          {"cut <size=12", "cut <size=12", 0, false}};
    // Reused across cases, so bold left over from the WIN line would fail the next one.
    window::MarkedText out;
    std::string seen;
    for (const Case& c : cases) {
        window::stripMarkup(c.in, out);
        EXPECT_EQ(out.text, c.text) << c.in;
        // The view reads the text the window draws.
        view::plainText(c.in, seen);
        EXPECT_EQ(seen, c.text) << c.in;
        EXPECT_EQ(out.size, c.size) << c.in;
        EXPECT_EQ(out.bold, c.bold) << c.in;
    }
}
