#pragma once
// The page's sound: the mixer's block after every frame, streamed through emscripten's OpenAL
// (Web Audio underneath). A browser lets a page make sound only from a gesture, so start() is
// called from the page's first touch, click or key (index.html), and until then blocks are dropped.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>

namespace web {

class WebAudio {
  public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio();

    // Opens the output for 16-bit stereo at `rate`. "" or why there is no sound here.
    std::string start(int rate);
    bool started() const { return source_ != 0; }
    // Queues interleaved stereo frames; dropped when the output is far behind.
    void queue(std::span<const std::int16_t> block);

  private:
    static constexpr std::size_t kBuffers = 16; // a frame's block each: about a quarter second at most

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    int rate_ = 0;
    std::array<ALuint, kBuffers> buffers_{};
    std::array<ALuint, kBuffers> free_{};
    std::size_t freeCount_ = 0;
};

} // namespace web
