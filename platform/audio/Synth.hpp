#pragma once
// The game's sounds, made in code: nothing is loaded or downloaded. Each recipe returns mono
// samples in -1..1 at Synth::kRate; the same recipe always gives the same samples.
//
// A loop's samples end where they start (whole periods, a short cross-fade over the seam), so
// playing them over and over has no click.

#include <string_view>
#include <vector>

namespace platform {

class Synth {
  public:
    static constexpr int kRate = 48000;

    // The samples of the sound of that clip name, and whether it is made to loop. False when the
    // game has no sound of that name.
    static bool make(std::string_view clipName, std::vector<float>& samples, bool& loops);
    // Every clip name that has a sound.
    static const std::vector<std::string_view>& names();
};

} // namespace platform
