#pragma once
// Finding a known sound in a recording, for the mixer's tests and the window's sound check: where
// it starts (to the sample), and how loud a stretch is.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace soundsearch {

// Root mean square of x[from, to).
inline double rms(std::span<const float> x, std::size_t from, std::size_t to) {
    to = std::min(to, x.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// How alike x[at, at + n) and the sound's first n samples are, in shape (loudness aside): 1 the same.
inline double likeness(std::span<const float> x, std::size_t at, std::span<const float> sound, std::size_t n) {
    if (at + n > x.size() || n > sound.size()) return 0.0;
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        xy += static_cast<double>(x[at + i]) * sound[i];
        xx += static_cast<double>(x[at + i]) * x[at + i];
        yy += static_cast<double>(sound[i]) * sound[i];
    }
    return xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// Every start of `sound` in `x` (mono, same rate): where the loudness jumps, the sample nearby
// whose next `n` samples are most like the sound's first ones, if alike enough. Starts closer
// than `gap` samples to an earlier one are the same sound.
inline std::vector<std::size_t> findStarts(std::span<const float> x, std::span<const float> sound, std::size_t n,
                                           std::size_t gap, double alike = 0.8) {
    constexpr std::size_t kWindow = 240;
    std::vector<std::size_t> starts;
    double before = 0.0;
    for (std::size_t w = 0; w + kWindow <= x.size(); w += kWindow) {
        const double level = rms(x, w, w + kWindow);
        const bool jump = level > 0.05 && level > 3.0 * before;
        before = level;
        if (!jump || (!starts.empty() && w < starts.back() + gap)) continue;
        std::size_t best = 0;
        double bestLike = 0.0;
        for (std::size_t at = w > kWindow ? w - kWindow : 0; at < w + kWindow; ++at) {
            const double l = likeness(x, at, sound, n);
            if (l > bestLike) {
                bestLike = l;
                best = at;
            }
        }
        if (bestLike >= alike) starts.push_back(best);
    }
    return starts;
}

} // namespace soundsearch
