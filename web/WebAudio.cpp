/*
 * Streams 16-bit stereo blocks through one OpenAL source fed from a fixed pool of buffers.
 * Starting opens the device, context and source in that order and queues some silence; after that,
 * each block first takes back the buffers already played, then fills a free one and joins the end
 * of the queue. The free list works as a stack.
 */
#include "web/WebAudio.hpp"

#include <vector>

namespace web {

namespace {
// Silence queued at the start, as slack against an uneven frame.
constexpr std::size_t kLeadBuffers = 3;
constexpr double kLeadSeconds = 0.05;
} // namespace

// The source goes before its buffers, because OpenAL refuses to delete a buffer that is still
// queued on a source.
WebAudio::~WebAudio() {
    if (source_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
    }
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

std::string WebAudio::start(int rate) {
    if (started()) return {};
    device_ = alcOpenDevice(nullptr);
    if (!device_) return "no audio output in this browser";
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) return "the audio output would not start";
    alGenSources(1, &source_);
    alGenBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        // started() reads source_, so zero here keeps queue() dropping blocks.
        source_ = 0;
        return "the audio output has no room for a stream";
    }
    rate_ = rate;
    free_ = buffers_;
    freeCount_ = kBuffers;
    // At a rate of 48000 this is 800 frames, or 1600 samples, a buffer: 50 ms over the three.
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(rate * kLeadSeconds / kLeadBuffers) * 2, 0);
    for (std::size_t i = 0; i < kLeadBuffers; ++i) queue(silence);
    return {};
}

void WebAudio::queue(std::span<const std::int16_t> block) {
    if (!started() || block.empty()) return;
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0 && freeCount_ < kBuffers; --done) alSourceUnqueueBuffers(source_, 1, &free_[freeCount_++]);
    if (freeCount_ == 0) return;
    const ALuint buffer = free_[--freeCount_];
    alBufferData(buffer, AL_FORMAT_STEREO16, block.data(), static_cast<ALsizei>(block.size_bytes()), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    // A source that ran dry has stopped; it starts again with what is queued now.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

} // namespace web
