// A wrong command line stops `fieldstrike window` before any window opens, naming what is wrong.

#include <sstream>

#include <gtest/gtest.h>

#include "window/sdl/WindowCommand.hpp"

TEST(WindowCommand, AWrongOptionIsNamedAndNothingOpens) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a part of the expected error text. 10x10 has the right form but is refused
    // with the same message as a malformed size. The folder cases need /tmp to exist and
    // /no/such/folder not to.
    const Case cases[] = {
        {{"--size", "800"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size expects WIDTHxHEIGHT"},
        {{"--after", "2"}, "--after goes with --screenshot FILE"},
        {{"--screenshot", "/no/such/folder/a.png"}, "--screenshot: there is no folder /no/such/folder"},
        {{"--audio-out", "/no/such/folder/a.wav"}, "--audio-out: there is no folder /no/such/folder"},
        {{"--audio-out", "/tmp"}, "--audio-out: /tmp is a folder, not a file"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after expects seconds"},
        {{"--mode", "flying"}, "--mode expects missions, free-battle, air-combat or free-play"},
        {{"--bot", "--bot"}, "--bot"},
        {{"--colour", "red"}, "--colour"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        // Exit status 2 stands for a wrong command line; the streams are new for each case, so a
        // message from an earlier one cannot satisfy the searches below.
        EXPECT_EQ(runWindow(c.args, FS_DEFAULT_SCENES, out, err), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("usage: fieldstrike window"), std::string::npos);
    }
}
