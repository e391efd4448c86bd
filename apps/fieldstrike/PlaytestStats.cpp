/*
 * Groups attempt records by level and skill, then works out rates, times and how far chance alone
 * could move them. summarize fills a LevelSummary in one pass, whose methods compute from the
 * stored counts and times on each call, and compareLevels sets two such summaries against each
 * other. One normal quantile, kZ, scales every interval, so all of them stand at the same 95%.
 */
#include "PlaytestStats.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kZ = 1.959963984540054; // the normal quantile of 97.5%

// Divides by n - 1, the sample variance; under two values there is no spread to measure and the
// result is 0.
double variance(const std::vector<double>& v, double mean) {
    if (v.size() < 2) return 0.0;
    double sum = 0.0;
    for (double x : v) sum += (x - mean) * (x - mean);
    return sum / static_cast<double>(v.size() - 1);
}

} // namespace

Interval wilson(int successes, int trials) {
    if (trials <= 0) return {0.0, 1.0};
    const double n = trials, p = successes / n, z2 = kZ * kZ;
    // The centre is pulled from p towards one half, more so for small n: 8 of 10 gives a centre of
    // 0.72 and a half-width of 0.23, so about 0.49 to 0.94.
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = kZ * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Interval newcombe(int successesA, int trialsA, int successesB, int trialsB) {
    const double pa = trialsA > 0 ? static_cast<double>(successesA) / trialsA : 0.0;
    const double pb = trialsB > 0 ? static_cast<double>(successesB) / trialsB : 0.0;
    const Interval a = wilson(successesA, trialsA), b = wilson(successesB, trialsB);
    const double d = pb - pa;
    // The low end pairs B's downward margin with A's upward one, since both make B minus A
    // smaller; the high end pairs the opposite two.
    return {d - std::sqrt((pb - b.low) * (pb - b.low) + (a.high - pa) * (a.high - pa)),
            d + std::sqrt((b.high - pb) * (b.high - pb) + (pa - a.low) * (pa - a.low))};
}

double LevelSummary::meanTime() const {
    return times.empty() ? 0.0 : std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
}

double LevelSummary::medianTime() const {
    if (times.empty()) return 0.0;
    // Sorts a copy, because times keeps the order of the attempts.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t m = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[m] : (sorted[m - 1] + sorted[m]) / 2.0;
}

double LevelSummary::meanTimeError() const {
    if (times.size() < 2) return 0.0;
    return kZ * std::sqrt(variance(times, meanTime()) / static_cast<double>(times.size()));
}

std::string LevelSummary::levelName() const {
    if (mode == "free-battle") return "free battle";
    if (mode == "air-combat") return "air combat";
    if (mode == "free-play") return "free play";
    return std::to_string(group) + "-" + std::to_string(level);
}

int skillOrder(const std::string& skill) {
    if (skill == "novice") return 0;
    if (skill == "average") return 1;
    if (skill == "expert") return 2;
    return 3;
}

std::map<SummaryKey, LevelSummary> summarize(const std::vector<PlaytestRecord>& records) {
    std::map<SummaryKey, LevelSummary> out;
    for (const PlaytestRecord& r : records) {
        LevelSummary& s = out[{r.mode, r.group, r.level, skillOrder(r.skill)}];
        s.mode = r.mode;
        s.group = r.group;
        s.level = r.level;
        s.skill = r.skill;
        ++s.attempts;
        s.won += r.won ? 1 : 0;
        s.shots += r.shots;
        s.hits += r.hits;
        s.limit = std::max(s.limit, r.limit);
        s.times.push_back(r.time);
        // A loss without a reason still counts, so the losses add up to attempts minus won.
        if (!r.won) ++s.losses[r.reason.empty() ? "unknown" : r.reason];
        // Points into the caller's vector, which must outlive the summaries and not reallocate.
        s.records.push_back(&r);
    }
    return out;
}

LevelChange compareLevels(const LevelSummary& before, const LevelSummary& after) {
    LevelChange c;
    c.before = &before;
    c.after = &after;
    c.winChange = after.winRate() - before.winRate();
    c.winInterval = newcombe(before.won, before.attempts, after.won, after.attempts);
    c.timeChange = after.meanTime() - before.meanTime();
    // Both errors already carry kZ, so their root sum of squares is the half-width of the
    // difference: 3 s and 4 s give 5 s. A side with under two times adds 0, hence
    // timeIntervalKnown below.
    const double se = std::hypot(before.meanTimeError(), after.meanTimeError());
    c.timeInterval = {c.timeChange - se, c.timeChange + se};
    c.timeIntervalKnown = before.times.size() >= 2 && after.times.size() >= 2;
    return c;
}
