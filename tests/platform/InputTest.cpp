// The frame's named input: a name's id reads what the name reads, edges come from beginFrame, and
// a name nobody set reads nothing.

#include <gtest/gtest.h>

#include "platform/services/Input.hpp"

namespace {

using platform::Input;
using platform::InputId;

// Held, then still held, then let go: through an id resolved before the name was ever set, and by name.
TEST(InputTest, AnIdReadsTheSameButtonsAndKeysAsItsName) {
    struct Kind {
        const char* what;
        void (Input::*set)(std::string_view, bool);
        bool (Input::*held)(InputId) const;
        bool (Input::*down)(InputId) const;
        bool (Input::*up)(InputId) const;
        bool (Input::*heldByName)(std::string_view) const;
    };
    const Kind kinds[] = {
        {"button", &Input::setButton, &Input::button, &Input::buttonDown, &Input::buttonUp, &Input::button},
        {"key", &Input::setKey, &Input::key, &Input::keyDown, &Input::keyUp, &Input::key},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        Input in;
        const InputId fire = in.id("Fire");
        EXPECT_EQ(in.id("Fire").index, fire.index);
        struct Frame {
            bool set, held, down, up;
        };
        for (const Frame& f : {Frame{true, true, true, false}, Frame{true, true, false, false},
                               Frame{false, false, false, true}, Frame{false, false, false, false}}) {
            (in.*k.set)("Fire", f.set);
            in.beginFrame();
            EXPECT_EQ((in.*k.held)(fire), f.held);
            EXPECT_EQ((in.*k.heldByName)("Fire"), f.held);
            EXPECT_EQ((in.*k.down)(fire), f.down);
            EXPECT_EQ((in.*k.up)(fire), f.up);
        }
    }
}

TEST(InputTest, AxesButtonsAndKeysOfOneNameAreApartAndUnknownNamesReadNothing) {
    Input in;
    in.setAxis("Jump", 0.5f);
    in.setKey("Jump", true);
    in.beginFrame();
    const InputId jump = in.id("Jump");
    EXPECT_FLOAT_EQ(in.axis(jump), 0.5f);
    EXPECT_FLOAT_EQ(in.axis("Jump"), 0.5f);
    EXPECT_TRUE(in.key(jump));
    EXPECT_FALSE(in.button(jump));

    EXPECT_FLOAT_EQ(in.axis("Nothing"), 0.0f);
    EXPECT_FALSE(in.buttonDown("Nothing"));
    for (InputId never : {InputId{}, InputId{99}}) {
        EXPECT_FLOAT_EQ(in.axis(never), 0.0f);
        EXPECT_FALSE(in.button(never));
        EXPECT_FALSE(in.keyDown(never));
    }
}

} // namespace
