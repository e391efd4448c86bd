#pragma once
// The engine's diagnostic log: plain lines, all kept for tests, optionally mirrored to a file.

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
  public:
    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    // Mirrors every line, the ones already written included, to this file. False when it can't be opened.
    bool openFile(const std::string& path);
    void setEcho(bool echo) { echo_ = echo; }
    // Why the file stopped taking lines ("No space left on device"), or "" while all went there.
    const std::string& fileError() const { return fileError_; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    void checkFile();

    std::ofstream file_;
    std::string fileError_;
    bool echo_ = false;
};

} // namespace platform
