#pragma once
// How good a player the bot is: the limits of a person's eyes and hands that it plays within.
// The figures stand for people and stay as they are; levels are tuned to players, not the other
// way round. What each figure comes from is written beside it in Skill.cpp.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace bot {

enum class SkillLevel { Novice, Average, Expert };

std::optional<SkillLevel> skillNamed(std::string_view name); // "novice", "average", "expert"
const char* skillName(SkillLevel level);

struct Skill {
    SkillLevel level = SkillLevel::Expert;
    // Seconds from something newly seen to the first move toward it: a simple reaction, drawn
    // around its mean, plus a choice time for each doubling of the things to choose from.
    double reaction = 0.2;
    double reactionSpread = 0.03;
    double choice = 0.1;
    // Fitts' law, time = start + log2(distance / width + 1) / throughput: a tap on the screen,
    // and a drag on the aim pad (an indirect pointer, slower).
    double tapStart = 0.05;
    double tapBitsPerSecond = 7.0;
    double dragBitsPerSecond = 5.0;
    // Where a finger lands scatters around where it was meant to land, in pixels.
    float touchScatter = 2.0f;
    // The fastest the thumb drags across the aim pad, pixels a second: the top turning speed.
    float topDragSpeed = 2000.0f;
    // The aim wanders by this many pixels of the screen (more with the target's distance) and
    // settles to a quarter of it in `settle` seconds held on target.
    float aimWander = 1.5f;
    double settle = 0.4;
    // How much of a moving target's way it aims ahead of it: 1 the whole way it goes before the
    // shot lands, less for a player who lags behind it.
    double lead = 1.0;
    // The chance, each time it fires, that it fires before the aim is on (misjudging it).
    double misjudge = 0.02;

    static Skill of(SkillLevel level);

    // Seconds a finger takes to reach a target of `width` pixels `distance` pixels away and tap it.
    double tapTime(float distance, float width) const;
};

// The bot's own dice, from the run's seed: the same seed gives the same run.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed ^ 0x9e3779b9u) {}
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    double normal() { return std::normal_distribution<double>(0.0, 1.0)(engine_); }
    bool chance(double p) { return uniform() < p; }
    // A simple reaction of that skill: its mean, spread as people's are, never quicker than the
    // quickest people.
    double reaction(const Skill& skill) { return std::max(0.12, skill.reaction + skill.reactionSpread * normal()); }

  private:
    std::mt19937 engine_;
};

} // namespace bot
