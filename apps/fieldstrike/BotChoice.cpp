/*
 * Turns the bot's command-line options into a BotChoice. Each option present is parsed and
 * range-checked before it is stored; an absent one leaves its field as the caller had it.
 */
#include "BotChoice.hpp"

#include <limits>

#include "Options.hpp"

namespace {

std::optional<bot::PlayMode> modeNamed(const std::string& name) {
    if (name == "missions") return bot::PlayMode::Missions;
    if (name == "free-battle") return bot::PlayMode::FreeBattle;
    if (name == "air-combat") return bot::PlayMode::AirCombat;
    if (name == "free-play") return bot::PlayMode::FreePlay;
    return std::nullopt;
}

} // namespace

std::optional<long long> wholeNumber(const std::string& text, long long min, long long max) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so the sum cannot overflow.
    // Leading zeros count towards the length: "042" gives 42, while "+5", "-1" and " 7" give
    // nothing.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < min || n > max) return std::nullopt;
    return n;
}

// Stops at the first bad value, with the options read before it already stored: a bad --levels
// still leaves a new seed and group in o.
std::string readBotChoice(const Options& options, BotChoice& o) {
    if (const std::string* v = options.find("seed")) {
        // The upper bound is the largest 32-bit value, so the cast below loses nothing.
        auto n = wholeNumber(*v, 0, std::numeric_limits<std::uint32_t>::max());
        if (!n) return "--seed expects a whole number from 0 to 4294967295, found \"" + *v + "\"";
        o.seed = static_cast<std::uint32_t>(*n);
    }
    if (const std::string* v = options.find("group")) {
        auto n = wholeNumber(*v, 1, 4);
        if (!n) return "--group expects a mission group from 1 to 4, found \"" + *v + "\"";
        o.group = static_cast<int>(*n);
    }
    if (const std::string* v = options.find("levels")) {
        auto n = wholeNumber(*v, 1, 10);
        if (!n) return "--levels expects a level from 1 to 10, found \"" + *v + "\"";
        o.levels = static_cast<int>(*n);
    }
    if (const std::string* v = options.find("mode")) {
        auto m = modeNamed(*v);
        if (!m) return "--mode expects missions, free-battle, air-combat or free-play, found \"" + *v + "\"";
        o.mode = *m;
    }
    if (const std::string* v = options.find("skill")) {
        auto s = bot::skillNamed(*v);
        if (!s) return "--skill expects novice, average or expert, found \"" + *v + "\"";
        o.skill = *s;
    }
    return {};
}
