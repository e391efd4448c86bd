/*
 * Streams samples to disk behind a header that open() writes with a data size of zero and close()
 * rewrites from the running byte count. The first error is kept in a string shared by all the
 * methods: after it write() only returns that text, and close() skips the header but still
 * releases the file. The next open() clears it.
 */
#include "platform/audio/WavWriter.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// 12 bytes of RIFF preamble, 24 of format chunk and 8 of data chunk heading.
constexpr std::size_t kHeaderBytes = 44;
// The RIFF sizes are 32-bit: a file stops growing short of 4 GiB (over six hours of stereo).
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;

// Shifting out single bytes gives the little-endian order WAV needs on any host.
void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xffu);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xffu);
}
void put32(unsigned char* p, std::uint32_t v) {
    put16(p, v & 0xffffu);
    put16(p + 2, v >> 16);
}

std::array<unsigned char, kHeaderBytes> header(int rate, int channels, std::uint32_t dataBytes) {
    std::array<unsigned char, kHeaderBytes> h{};
    const auto ch = static_cast<std::uint32_t>(channels), r = static_cast<std::uint32_t>(rate);
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36; kMaxDataBytes keeps the
    // sum within 32 bits.
    put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16); // the format chunk's size
    put16(h.data() + 20, 1);  // PCM
    put16(h.data() + 22, ch);
    put32(h.data() + 24, r);
    put32(h.data() + 28, r * ch * 2); // bytes a second
    put16(h.data() + 32, ch * 2);     // bytes a frame
    put16(h.data() + 34, 16);         // bits a sample
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, dataBytes);
    return h;
}

} // namespace

WavWriter::~WavWriter() { close(); }

std::string WavWriter::fail(const std::string& what) {
    if (error_.empty()) error_ = "cannot write " + path_.string() + ": " + what;
    return error_;
}

std::string WavWriter::open(const std::filesystem::path& path, int rate, int channels) {
    // Must come before the fields are reset, since finishing the previous file's header needs its
    // old rate, channels and byte count.
    close();
    path_ = path;
    channels_ = channels;
    bytes_ = 0;
    error_.clear();
    rate_ = rate;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return fail(std::strerror(errno));
    const auto h = header(rate, channels, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) return fail(std::strerror(errno));
    return {};
}

std::string WavWriter::write(std::span<const std::int16_t> samples) {
    if (!error_.empty()) return error_;
    if (!file_) return fail("the file is not open");
    const std::uint64_t bytes = samples.size() * 2;
    // A block that would pass the limit is refused whole, before any of it is written.
    if (bytes_ + bytes > kMaxDataBytes) return fail("longer than a WAV file can hold");
    std::array<unsigned char, 4096> buffer;
    std::size_t filled = 0;
    for (std::int16_t s : samples) {
        put16(buffer.data() + filled, static_cast<std::uint16_t>(s));
        filled += 2;
        // Samples add 2 bytes each and the buffer's size is even, so filled lands exactly on it
        // after 2048 samples.
        if (filled == buffer.size()) {
            if (std::fwrite(buffer.data(), 1, filled, file_) != filled) return fail(std::strerror(errno));
            filled = 0;
        }
    }
    if (filled && std::fwrite(buffer.data(), 1, filled, file_) != filled) return fail(std::strerror(errno));
    // Counted only once the whole block is accepted, so framesWritten() leaves out a failed block.
    bytes_ += bytes;
    return {};
}

std::string WavWriter::close() {
    if (!file_) return error_;
    if (error_.empty()) {
        const auto h = header(rate_, channels_, static_cast<std::uint32_t>(bytes_));
        if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size())
            fail(std::strerror(errno));
    }
    // fclose() flushes what is still buffered, so a full disk may show up only here; the stream is
    // gone even if it fails.
    if (std::fclose(file_) != 0) fail(std::strerror(errno));
    file_ = nullptr;
    return error_;
}

} // namespace platform
