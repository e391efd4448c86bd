// Looks at the sound `fieldstrike window --audio-out` wrote: a 16-bit stereo WAV at the mixer's
// rate, with the gun's report where the gun fired, or as loud as another run's times a ratio.
//
// usage: audio_check shots FILE.wav COUNT FROM_SECONDS
//          exactly COUNT reports of the gun from FROM_SECONDS on, each starting on a frame (a
//          sound starts in the stream at the time of the frame that played it)
//        audio_check ratio FULL.wav OTHER.wav RATIO FROM_SECONDS TO_SECONDS
//          OTHER's loudness over that stretch is RATIO times FULL's, within 2 %
//        audio_check heard FILE.raw
//          headerless 16-bit stereo (what SDL's disk driver wrote as the device) is not silent
// Exit 0 when it is so, 1 (with what is wrong) when not, 2 when a file cannot be read.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../audio/SoundSearch.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Synth.hpp"

namespace {

constexpr int kRate = platform::AudioMixer::kRate;
constexpr std::size_t kFrame = kRate / 60; // samples a frame of the window's fixed step

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The left channel, or an error.
std::string readWav(const std::string& path, std::vector<float>& left) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return path + " is not a WAV file";
    if (b[20] != 1 || b[22] != 2 || u32(b, 24) != kRate || b[34] != 16)
        return path + " is not 16-bit PCM stereo at " + std::to_string(kRate) + " Hz";
    const std::uint32_t bytes = u32(b, 40);
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || bytes + 44 != b.size() || u32(b, 4) != b.size() - 8)
        return path + ": its header's sizes do not match the file (" + std::to_string(b.size()) + " bytes)";
    for (std::size_t i = 44; i + 3 < b.size(); i += 4)
        left.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8)) / 32767.0f);
    return {};
}

int shots(const std::string& path, std::size_t expected, double from) {
    std::vector<float> left;
    if (std::string e = readWav(path, left); !e.empty()) {
        std::cerr << e << "\n";
        return 2;
    }
    std::vector<float> report;
    bool loops = false;
    platform::Synth::make("gunfire", report, loops);
    const auto first = static_cast<std::size_t>(from * kRate);
    if (first >= left.size()) {
        std::cerr << path << " is shorter than " << from << " s\n";
        return 1;
    }
    const std::span<const float> after(left.data() + first, left.size() - first);
    const auto starts = soundsearch::findStarts(after, report, 1200, kRate / 4);
    int status = 0;
    std::cout << path << ": " << starts.size() << " report(s) of the gun from " << from << " s:";
    for (std::size_t s : starts) {
        const std::size_t at = first + s;
        std::printf(" %.4f s", static_cast<double>(at) / kRate);
        if (at % kFrame != 0) status = 1;
    }
    std::cout << "\n";
    if (status) std::cout << "FAIL: a report does not start at the time of a frame\n";
    if (starts.size() != expected) {
        std::cout << "FAIL: the run fired " << expected << " shot(s)\n";
        status = 1;
    }
    return status;
}

int ratio(const std::string& fullPath, const std::string& otherPath, double expected, double from, double to) {
    std::vector<float> full, other;
    for (auto [path, samples] : {std::pair{&fullPath, &full}, {&otherPath, &other}})
        if (std::string e = readWav(*path, *samples); !e.empty()) {
            std::cerr << e << "\n";
            return 2;
        }
    const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    if (b > full.size() || b > other.size() || a >= b) {
        std::cout << "FAIL: the files are shorter than " << to << " s\n";
        return 1;
    }
    const double loud = soundsearch::rms(full, a, b), soft = soundsearch::rms(other, a, b);
    std::printf("loudness %.4f and %.4f from %.2f to %.2f s: %.4f of it\n", loud, soft, from, to, soft / loud);
    if (loud < 0.01) {
        std::cout << "FAIL: " << fullPath << " is silent there\n";
        return 1;
    }
    if (std::abs(soft / loud - expected) > expected * 0.02) {
        std::cout << "FAIL: expected " << expected << " of it\n";
        return 1;
    }
    return 0;
}

int heard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> left;
    for (std::size_t i = 0; i + 3 < b.size(); i += 4)
        left.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8)) / 32767.0f);
    const double level = soundsearch::rms(left, 0, left.size());
    std::printf("%s: %.2f s at loudness %.4f\n", path.c_str(), static_cast<double>(left.size()) / kRate, level);
    if (level < 0.01) {
        std::cout << "FAIL: the device was given no sound\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 4 && a[0] == "shots")
        return shots(a[1], std::strtoul(a[2].c_str(), nullptr, 10), std::atof(a[3].c_str()));
    if (a.size() == 6 && a[0] == "ratio")
        return ratio(a[1], a[2], std::atof(a[3].c_str()), std::atof(a[4].c_str()), std::atof(a[5].c_str()));
    if (a.size() == 2 && a[0] == "heard") return heard(a[1]);
    std::cerr << "usage: audio_check shots FILE.wav COUNT FROM_SECONDS\n"
                 "       audio_check ratio FULL.wav OTHER.wav RATIO FROM_SECONDS TO_SECONDS\n"
                 "       audio_check heard FILE.raw\n";
    return 2;
}
