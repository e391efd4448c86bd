#include "window/sdl/SdlAudio.hpp"

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

namespace window {

namespace {
// Slack queued at the start against an uneven frame, and the most kept waiting.
constexpr double kLead = 0.05, kMostQueued = 0.25;

// ALSA's library prints its own complaints to stderr while SDL looks for a device; without one,
// the window's single line says what matters.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
} // namespace

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::open(int rate) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec got{};
    // SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        std::string e = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return e.empty() ? "no output device" : e;
    }
    const auto bytesPerSecond = static_cast<double>(rate) * 2 * 2;
    maxQueued_ = static_cast<std::uint32_t>(bytesPerSecond * kMostQueued);
    const std::vector<std::int16_t> lead(static_cast<std::size_t>(rate * kLead) * 2, 0);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * 2));
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void SdlAudio::queue(std::span<const std::int16_t> block) {
    if (device_ == 0 || block.empty()) return;
    if (SDL_GetQueuedAudioSize(device_) > maxQueued_) return;
    SDL_QueueAudio(device_, block.data(), static_cast<Uint32>(block.size_bytes()));
}

} // namespace window
