#include "platform/services/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (file_.is_open()) {
        errno = 0;
        file_ << line << '\n' << std::flush;
        checkFile();
    }
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::openFile(const std::string& path) {
    fileError_.clear();
    errno = 0;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) {
        fileError_ = std::generic_category().message(errno ? errno : EIO);
        return false;
    }
    for (const auto& line : lines_) file_ << line << '\n';
    file_.flush();
    checkFile();
    return true;
}

// A full disk shows only as a failed flush; the first reason is kept and the file given up.
void Log::checkFile() {
    if (file_.good()) return;
    const int error = errno;
    if (fileError_.empty()) fileError_ = std::generic_category().message(error ? error : EIO);
    file_.close();
}

} // namespace platform
