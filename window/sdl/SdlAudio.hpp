#pragma once
// The window's sound: SDL2's default output device, fed the mixer's block after every frame
// through SDL's queue (no callback thread: the mixer runs on the game's thread).

#include <cstdint>
#include <span>
#include <string>

namespace window {

class SdlAudio {
  public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // Opens the default device for 16-bit stereo at `rate`. "" or why there is no sound.
    std::string open(int rate);
    bool isOpen() const { return device_ != 0; }
    // Queues interleaved stereo frames. When the device has fallen far behind (the game ran ahead
    // of it), the block is dropped rather than heard ever later.
    void queue(std::span<const std::int16_t> block);

  private:
    std::uint32_t device_ = 0;
    std::uint32_t maxQueued_ = 0; // bytes
};

} // namespace window
