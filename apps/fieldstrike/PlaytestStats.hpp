#pragma once
// The figures a playtest report stands on: the attempts of one level at one skill summed up,
// with 95% intervals (Wilson's for a rate, Newcombe's for the difference of two rates, a normal
// one for the difference of two mean times), so that a designer can tell a change from chance.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "PlaytestRecord.hpp"

struct Interval {
    double low = 0.0;
    double high = 0.0;
    // Both ends on one side of zero: a difference larger than chance.
    bool excludesZero() const { return low > 0.0 || high < 0.0; }
};

// The 95% Wilson score interval of `successes` out of `trials` (0 to 1; [0, 1] with no trials).
Interval wilson(int successes, int trials);
// Newcombe's interval (his method 10, from two Wilson intervals) for rate B minus rate A.
Interval newcombe(int successesA, int trialsA, int successesB, int trialsB);

// One level at one skill, over every attempt of it.
struct LevelSummary {
    std::string mode = "missions";
    int group = 1;
    int level = 1;
    std::string skill;
    int attempts = 0;
    int won = 0;
    int shots = 0;
    int hits = 0;
    double limit = 0.0;                // the largest countdown seen
    std::vector<double> times;         // game seconds used, one a attempt, in order
    std::map<std::string, int> losses; // by reason
    std::vector<const PlaytestRecord*> records;

    double winRate() const { return attempts > 0 ? static_cast<double>(won) / attempts : 0.0; }
    Interval winInterval() const { return wilson(won, attempts); }
    double accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0.0; }
    double meanTime() const;
    double medianTime() const;
    // The mean time's 95% interval half-width (normal, from the spread of the times).
    double meanTimeError() const;
    // "1-6": the level as the game names it.
    std::string levelName() const;
};

// Level then skill: the order the report shows them in.
using SummaryKey = std::tuple<std::string, int, int, int>; // mode, group, level, skill's place
int skillOrder(const std::string& skill);

std::map<SummaryKey, LevelSummary> summarize(const std::vector<PlaytestRecord>& records);

// The difference between two batches for one level and skill: NEW minus OLD.
struct LevelChange {
    const LevelSummary* before = nullptr;
    const LevelSummary* after = nullptr;
    double winChange = 0.0; // of the rate, -1 to 1
    Interval winInterval;
    double timeChange = 0.0; // of the mean time, seconds
    Interval timeInterval;
    bool timeIntervalKnown = false; // two times or more on each side
};
LevelChange compareLevels(const LevelSummary& before, const LevelSummary& after);
