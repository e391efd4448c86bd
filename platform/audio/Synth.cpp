#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(Synth::kRate);

// Its own generator, so that making the sounds never moves the game's random sequence.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole low-pass: `cut` in hertz.
class LowPass {
  public:
    explicit LowPass(float cut) : a_(1.0f - std::exp(-kTau * cut / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_;
    float y_ = 0.0f;
};

class HighPass {
  public:
    explicit HighPass(float cut) : low_(cut) {}
    float operator()(float x) { return x - low_(x); }

  private:
    LowPass low_;
};

using Samples = std::vector<float>;

std::size_t count(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
float at(std::size_t i) { return static_cast<float>(i) / kRate; }
float midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

void normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    if (top > 0.0f)
        for (float& x : s) x *= peak / top;
}

// A rise from silence over `attack` seconds, so nothing starts with a step.
void fadeIn(Samples& s, float attack) {
    const std::size_t n = std::min(count(attack), s.size());
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Samples& s, float release) {
    const std::size_t n = std::min(count(release), s.size());
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

enum class Wave { Sine, Triangle, Pulse };

float wave(Wave w, float phase) { // phase in cycles
    const float p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(kTau * p);
    case Wave::Triangle:
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Pulse:
        return p < 0.25f ? 1.0f : -0.35f;
    }
    return 0.0f;
}

// A note added into `s` from `start` seconds on, wrapping past the end when `wrap` (a loop's tail
// sounds at its start). Attack, a decay to 60 %, and a release after `length`.
void note(Samples& s, float start, float length, float freq, float amp, Wave w, bool wrap) {
    constexpr float attack = 0.006f, decay = 0.12f, release = 0.08f;
    const std::size_t first = count(start);
    const std::size_t n = count(length + release);
    LowPass soften(3500.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = at(i);
        float env = t < attack ? t / attack : 0.6f + 0.4f * std::exp(-(t - attack) / decay);
        if (t > length) env *= std::max(0.0f, 1.0f - (t - length) / release);
        const float x = soften(wave(w, freq * t)) * env * amp;
        std::size_t j = first + i;
        if (j >= s.size()) {
            if (!wrap) break;
            j %= s.size();
        }
        s[j] += x;
    }
}

// A kick drum: a sine falling in pitch from 140 to 50 Hz.
void kick(Samples& s, float start, float amp) {
    const std::size_t first = count(start), n = count(0.18f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n && first + i < s.size(); ++i) {
        const float t = at(i);
        phase += (50.0f + 90.0f * std::exp(-t / 0.03f)) / kRate;
        s[first + i] += std::sin(kTau * phase) * std::exp(-t / 0.06f) * amp;
    }
}

// A burst of noise above `cut` hertz (a hi-hat, a snare).
void hiss(Samples& s, float start, float seconds, float amp, float cut, Noise& noise) {
    const std::size_t first = count(start), n = count(seconds);
    HighPass bright(cut);
    for (std::size_t i = 0; i < n && first + i < s.size(); ++i)
        s[first + i] += bright(noise.next()) * std::exp(-at(i) / (seconds / 4.0f)) * amp;
}

// --- Shots and hits -------------------------------------------------------------------------

// A noise burst: a crack, the report's body and a low thump, with a sharp attack and a decay.
Samples gunfire() {
    Samples s(count(0.6f));
    Noise noise(7);
    LowPass body(1400.0f), deep(300.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i), n = noise.next();
        phase += (55.0f + 110.0f * std::exp(-t / 0.02f)) / kRate;
        s[i] = n * std::exp(-t / 0.012f) * 0.7f + body(n) * 2.2f * std::exp(-t / 0.08f) +
               deep(n) * 3.0f * std::exp(-t / 0.2f) + std::sin(kTau * phase) * std::exp(-t / 0.07f) * 0.5f;
    }
    fadeIn(s, 0.0005f);
    fadeOut(s, 0.05f);
    normalize(s, 0.9f);
    return s;
}

// A ring: a struck metal plate's inharmonic partials over a short tick.
Samples headshot() {
    Samples s(count(1.0f));
    Noise noise(11);
    constexpr std::array<std::array<float, 2>, 4> partials{
        {{1870.0f, 0.5f}, {2790.0f, 0.3f}, {4130.0f, 0.2f}, {5560.0f, 0.1f}}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        float x = noise.next() * std::exp(-t / 0.003f) * 0.6f;
        for (const auto& [f, a] : partials) x += std::sin(kTau * f * t) * a * std::exp(-t * f / 700.0f);
        s[i] = x;
    }
    fadeIn(s, 0.0005f);
    fadeOut(s, 0.1f);
    normalize(s, 0.6f);
    return s;
}

// A dull thud.
Samples bulletFlesh() {
    Samples s(count(0.25f));
    Noise noise(13);
    LowPass dull(450.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        s[i] = dull(noise.next()) * 4.0f * std::exp(-t / 0.04f) + std::sin(kTau * 95.0f * t) * std::exp(-t / 0.05f);
    }
    fadeIn(s, 0.001f);
    fadeOut(s, 0.03f);
    normalize(s, 0.7f);
    return s;
}

// A spray of sand: grainy, band-limited noise.
Samples bulletSand() {
    Samples s(count(0.35f));
    Noise noise(17), grain(19);
    LowPass top(5000.0f);
    HighPass bottom(700.0f);
    float g = 1.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 96 == 0) g = 0.4f + 0.6f * std::fabs(grain.next());
        s[i] = bottom(top(noise.next())) * g * std::exp(-at(i) / 0.07f);
    }
    fadeIn(s, 0.001f);
    fadeOut(s, 0.05f);
    normalize(s, 0.5f);
    return s;
}

// A whine falling in pitch after a spark of noise.
Samples ricochet() {
    Samples s(count(0.6f));
    Noise noise(23);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        phase += (1100.0f + 1900.0f * std::exp(-t / 0.25f)) / kRate;
        s[i] = noise.next() * std::exp(-t / 0.006f) * 0.5f + std::sin(kTau * phase) * std::exp(-t / 0.18f) * 0.6f;
    }
    fadeIn(s, 0.0005f);
    fadeOut(s, 0.08f);
    normalize(s, 0.5f);
    return s;
}

// A soft step on dirt: a low knock and a little crunch.
Samples footstep() {
    Samples s(count(0.15f));
    Noise noise(29);
    LowPass soft(600.0f);
    HighPass crunch(2500.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i), n = noise.next();
        s[i] = soft(n) * 3.0f * std::exp(-t / 0.03f) + crunch(n) * 0.3f * std::exp(-t / 0.02f) +
               std::sin(kTau * 70.0f * t) * 0.5f * std::exp(-t / 0.025f);
    }
    fadeIn(s, 0.002f);
    fadeOut(s, 0.03f);
    normalize(s, 0.4f);
    return s;
}

// --- Interface sounds -----------------------------------------------------------------------

// A tick: a few milliseconds of a high tone.
Samples click() {
    Samples s(count(0.03f));
    Noise noise(31);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        s[i] = (std::sin(kTau * 2600.0f * t) + noise.next() * 0.3f) * std::exp(-t / 0.0025f);
    }
    fadeIn(s, 0.0003f);
    fadeOut(s, 0.005f);
    normalize(s, 0.5f);
    return s;
}

Samples beep() {
    Samples s(count(0.15f));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::sin(kTau * 1000.0f * at(i));
    fadeIn(s, 0.005f);
    fadeOut(s, 0.02f);
    normalize(s, 0.35f);
    return s;
}

// Two metal clicks: a bolt drawn back and pushed home.
Samples weaponSwitch() {
    Samples s(count(0.15f));
    Noise noise(37);
    HighPass metal(1800.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i), n = metal(noise.next());
        const float u = t - 0.07f;
        s[i] = (n + std::sin(kTau * 3200.0f * t) * 0.5f) * std::exp(-t / 0.004f) +
               (u > 0.0f ? (n + std::sin(kTau * 2500.0f * u) * 0.5f) * std::exp(-u / 0.005f) : 0.0f);
    }
    fadeIn(s, 0.0003f);
    fadeOut(s, 0.01f);
    normalize(s, 0.5f);
    return s;
}

Samples arpeggio(std::initializer_list<int> notes, float step, float hold, Wave w, float peak) {
    Samples s(count(step * static_cast<float>(notes.size()) + hold + 0.1f));
    float start = 0.0f;
    for (int n : notes) {
        note(s, start, step * 0.9f, midi(n), 1.0f, w, false);
        start += step;
    }
    note(s, start, hold, midi(*(notes.end() - 1)), 0.8f, w, false);
    note(s, start, hold, midi(*(notes.end() - 1) - 5), 0.5f, w, false);
    fadeOut(s, 0.05f);
    normalize(s, peak);
    return s;
}

Samples giveAll() { return arpeggio({84, 88, 91}, 0.07f, 0.12f, Wave::Sine, 0.4f); }

// A shimmer rising in pitch.
Samples invulnerable() {
    Samples s(count(0.5f));
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        phase += (300.0f + 1800.0f * t + 40.0f * std::sin(kTau * 12.0f * t)) / kRate;
        s[i] = std::sin(kTau * phase) + 0.3f * std::sin(2.0f * kTau * phase);
    }
    fadeIn(s, 0.01f);
    fadeOut(s, 0.15f);
    normalize(s, 0.35f);
    return s;
}

Samples levelComplete() { return arpeggio({72, 76, 79, 84}, 0.14f, 0.7f, Wave::Pulse, 0.45f); }
Samples levelFail() { return arpeggio({67, 66, 65, 64}, 0.26f, 0.8f, Wave::Triangle, 0.45f); }

// A radio call: a squelch, a murmur of syllables through a narrow band, a squelch.
Samples radio() {
    Samples s(count(1.4f));
    Noise noise(41);
    LowPass top(2800.0f);
    HighPass bottom(500.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = at(i);
        const float band = bottom(top(noise.next()));
        const bool squelch = t < 0.05f || t > 1.33f;
        const float syllables = std::max(0.0f, std::sin(kTau * 4.7f * t)) * (0.6f + 0.4f * std::sin(kTau * 1.3f * t));
        const float voice = band * syllables * (0.7f + 0.3f * std::sin(kTau * 220.0f * t));
        s[i] = squelch ? band * 1.2f : voice;
    }
    fadeIn(s, 0.002f);
    fadeOut(s, 0.01f);
    normalize(s, 0.35f);
    return s;
}

// --- Loops ----------------------------------------------------------------------------------

// A plane's engine drone: a stack of harmonics of 50 Hz with a throb, and the rush of air.
// Whole periods in one second, so it loops seamlessly; the air is cross-faded over the seam.
Samples planeEngine() {
    const std::size_t length = count(1.0f), seam = count(0.05f);
    Samples air(length + seam);
    Noise noise(43);
    LowPass rush(900.0f);
    for (float& x : air) x = rush(noise.next());
    Samples s(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = at(i);
        float x = 0.0f;
        for (int k = 1; k <= 12; ++k)
            x += std::sin(kTau * 50.0f * static_cast<float>(k) * t + static_cast<float>(k)) / static_cast<float>(k);
        x *= 0.8f + 0.2f * std::sin(kTau * 7.0f * t);
        float a = air[i];
        if (i < seam) {
            const float w = static_cast<float>(i) / static_cast<float>(seam);
            a = a * w + air[length + i] * (1.0f - w);
        }
        s[i] = x * 0.35f + a * 1.5f;
    }
    normalize(s, 0.6f);
    return s;
}

// A tune of `beats` beats: a lead line and a bass line (MIDI notes, one an eighth, -1 a rest; a
// bass note holds a half bar), a kick on every beat, a hi-hat on the off-beats and, when `snare`,
// a snare on beats two and four. A note still sounding at the end goes on at the start.
Samples tune(float bpm, std::initializer_list<int> lead, std::initializer_list<int> bass, bool snare) {
    const float eighth = 30.0f / bpm;
    const std::size_t eighths = lead.size();
    Samples s(count(eighth * static_cast<float>(eighths)));
    Noise noise(47);
    std::size_t i = 0;
    for (int n : lead) {
        if (n >= 0) note(s, eighth * static_cast<float>(i), eighth * 0.8f, midi(n), 0.12f, Wave::Pulse, true);
        ++i;
    }
    i = 0;
    for (int n : bass) {
        if (n >= 0) note(s, eighth * 4.0f * static_cast<float>(i), eighth * 3.6f, midi(n), 0.22f, Wave::Triangle, true);
        ++i;
    }
    for (std::size_t e = 0; e < eighths; ++e) {
        const float t = eighth * static_cast<float>(e);
        if (e % 2 == 0) kick(s, t, 0.3f);
        if (e % 2 == 1) hiss(s, t, 0.04f, 0.05f, 6000.0f, noise);
        if (snare && e % 4 == 2) hiss(s, t, 0.12f, 0.12f, 1500.0f, noise);
    }
    return s;
}

// The menus': bright, in C major.
Samples menuMusic() {
    Samples s = tune(120.0f, {72, 76, 79, 76, 81, 79, 76, 74, 72, 76, 79, 84, 83, 79, 76, 79,
                              77, 81, 84, 81, 79, 76, 72, 76, 74, 77, 81, 79, 77, 74, 71, 74},
                     {48, 48, 45, 45, 41, 41, 43, 43}, false);
    normalize(s, 0.4f);
    return s;
}

// The levels': darker and driving, in A minor.
Samples gameplayMusic() {
    Samples s = tune(104.0f, {69, -1, 72, -1, 71, -1, 64, -1, 69, -1, 72, -1, 74, -1, 76, -1,
                              77, -1, 76, -1, 72, -1, 69, -1, 71, -1, 68, -1, 64, -1, -1, -1},
                     {45, 45, 45, 45, 41, 41, 40, 40}, true);
    normalize(s, 0.4f);
    return s;
}

struct Recipe {
    std::string_view name;
    Samples (*make)();
    bool loops;
};

constexpr std::array kRecipes{
    Recipe{"gunfire", gunfire, false},
    Recipe{"headshot", headshot, false},
    Recipe{"bullet_flesh", bulletFlesh, false},
    Recipe{"bullet_sand", bulletSand, false},
    Recipe{"ricochet", ricochet, false},
    Recipe{"footstep", footstep, false},
    Recipe{"click", click, false},
    Recipe{"beep", beep, false},
    Recipe{"weapon_switch", weaponSwitch, false},
    Recipe{"give_all", giveAll, false},
    Recipe{"invulnerable", invulnerable, false},
    Recipe{"level_complete", levelComplete, false},
    Recipe{"level_fail", levelFail, false},
    Recipe{"radio", radio, false},
    Recipe{"plane_engine", planeEngine, true},
    Recipe{"menu_music", menuMusic, true},
    Recipe{"gameplay_music", gameplayMusic, true},
};

} // namespace

bool Synth::make(std::string_view clipName, std::vector<float>& samples, bool& loops) {
    for (const Recipe& r : kRecipes)
        if (r.name == clipName) {
            samples = r.make();
            loops = r.loops;
            return true;
        }
    return false;
}

const std::vector<std::string_view>& Synth::names() {
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.push_back(r.name);
        return v;
    }();
    return all;
}

} // namespace platform
