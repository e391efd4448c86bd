#include "platform/services/Log.hpp"

#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) return false;
    for (const auto& line : lines_) file_ << line << '\n';
    file_.flush();
    return true;
}

} // namespace platform
