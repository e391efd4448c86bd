#pragma once
// Writes 16-bit PCM to a WAV file as it comes: the header is put right at close(), so a run
// that stops early leaves a file that says it is empty rather than one that lies about its size.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Creates (or replaces) the file. "" or why it cannot be written.
    std::string open(const std::filesystem::path& path, int rate, int channels);
    // Appends interleaved samples. "" or why they could not be written; after a failure nothing
    // more is written and close() reports it again.
    std::string write(std::span<const std::int16_t> samples);
    // Writes the header's sizes and closes the file. "" or why the file is not complete.
    std::string close();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t framesWritten() const { return bytes_ / (2u * static_cast<unsigned>(channels_)); }

  private:
    std::string fail(const std::string& what);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int rate_ = 0;
    int channels_ = 2;
    std::uint64_t bytes_ = 0;
    std::string error_;
};

} // namespace platform
