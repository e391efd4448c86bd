#pragma once
// What the bot is asked to play, read from the options `play` and `window` share:
// --seed, --group, --levels, --mode and --skill.

#include <cstdint>
#include <optional>
#include <string>

#include "bot/BotPlan.hpp"
#include "bot/Skill.hpp"

class Options;

struct BotChoice {
    std::optional<std::uint32_t> seed; // none: a fresh one is chosen and printed
    int group = 1;
    int levels = 10;
    bot::PlayMode mode = bot::PlayMode::Missions;
    bot::SkillLevel skill = bot::SkillLevel::Expert;
};

// Fills `choice` from the options given; "" or what is wrong, naming the option.
std::string readBotChoice(const Options& options, BotChoice& choice);

// A whole number in [min, max] written plainly in decimal, or nothing.
std::optional<long long> wholeNumber(const std::string& text, long long min, long long max);
