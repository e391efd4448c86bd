/*
 * Resolves the running binary through /proc/self/exe and takes the scenes folder placed relative
 * to it when that holds a build.json; otherwise the built-in path stands.
 */
#include "BundledScenes.hpp"

#include <system_error>

std::filesystem::path bundledScenes(const std::filesystem::path& fromBinary, const std::filesystem::path& builtIn) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return builtIn;
    const std::filesystem::path beside = (self.parent_path() / fromBinary).lexically_normal();
    if (std::filesystem::is_regular_file(beside / "build.json", ec)) return beside;
    return builtIn;
}
